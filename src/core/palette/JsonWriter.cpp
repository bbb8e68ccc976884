/*
 * Builds JSON text front to back in one string, with no tree in between. Keys, strings and opening
 * brackets first pass through BeginValue, which places the comma, line break and indent that
 * separate them from what came before. Two pieces of state drive it: a stack with one flag per
 * open container, whose size is also the indent depth, and a flag saying that a key still waits
 * for its value. Callers must pair each Begin with its End and follow each Key with one value.
 */
#include "palette/JsonWriter.h"

namespace {

// Takes code points from U+0080 up, since it has no one-byte form; AppendQuoted writes ASCII
// itself. U+00E9 becomes C3 A9.
void AppendUtf8(std::string &Out, char32_t Code)
{
    if (Code < 0x800) {
        Out.push_back(static_cast<char>(0xC0 | (Code >> 6)));
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else if (Code < 0x10000) {
        Out.push_back(static_cast<char>(0xE0 | (Code >> 12)));
        Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else {
        Out.push_back(static_cast<char>(0xF0 | (Code >> 18)));
        Out.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
}

bool NeedsEscape(char16_t C)
{
    return C < 0x20 || C == u'"' || C == u'\\';
}

} // namespace

TJsonWriter::TJsonWriter(bool bCompact) : FCompact(bCompact)
{
}

void TJsonWriter::BeginValue()
{
    // The value after a key stays on the key's line: Key has already written the separator for the
    // whole member.
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (FHasItems.empty())
        return; // the root value
    if (FHasItems.back())
        FText.push_back(',');
    FHasItems.back() = true;
    if (!FCompact) {
        FText.push_back('\n');
        FText.append(FHasItems.size(), '\t');
    }
}

void TJsonWriter::Open(char Bracket)
{
    BeginValue();
    FText.push_back(Bracket);
    FHasItems.push_back(false);
}

// Needs an open container, as back() and pop_back() are undefined on an empty stack.
void TJsonWriter::Close(char Bracket)
{
    const bool hadItems = FHasItems.back();
    // Popped before the indent is written, so the bracket lines up with the line that opened the
    // container.
    FHasItems.pop_back();
    if (hadItems && !FCompact) {
        FText.push_back('\n');
        FText.append(FHasItems.size(), '\t');
    }
    FText.push_back(Bracket);
}

void TJsonWriter::BeginObject()
{
    Open('{');
}

void TJsonWriter::EndObject()
{
    Close('}');
}

void TJsonWriter::BeginArray()
{
    Open('[');
}

void TJsonWriter::EndArray()
{
    Close(']');
}

void TJsonWriter::Key(QStringView Name)
{
    BeginValue();
    AppendQuoted(FText, Name);
    FText.push_back(':');
    if (!FCompact)
        FText.push_back(' ');
    // Set last, because the BeginValue call above would otherwise take the name itself for the
    // awaited value.
    FAfterKey = true;
}

void TJsonWriter::String(QStringView Value)
{
    BeginValue();
    AppendQuoted(FText, Value);
}

std::string TJsonWriter::Finish()
{
    if (!FCompact)
        FText.push_back('\n');
    // Moves the buffer out, so the writer is finished after this call.
    return std::move(FText);
}

void TJsonWriter::AppendQuoted(std::string &Out, QStringView Value)
{
    static constexpr char hex[] = "0123456789abcdef";
    const char16_t *p = Value.utf16();
    const qsizetype n = Value.size();
    Out.push_back('"');
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            if (!NeedsEscape(c)) {
                Out.push_back(static_cast<char>(c));
                continue;
            }
            Out.push_back('\\');
            switch (c) {
            case u'"':
                Out.push_back('"');
                break;
            case u'\\':
                Out.push_back('\\');
                break;
            case 0x08:
                Out.push_back('b');
                break;
            case 0x09:
                Out.push_back('t');
                break;
            case 0x0A:
                Out.push_back('n');
                break;
            case 0x0C:
                Out.push_back('f');
                break;
            case 0x0D:
                Out.push_back('r');
                break;
            default:
                Out.append("u00");
                Out.push_back(hex[c >> 4]);
                Out.push_back(hex[c & 0xF]);
                break;
            }
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The low
            // half is then skipped.
            AppendUtf8(Out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(Out, 0xFFFD); // a lone surrogate has no UTF-8 form
        } else {
            AppendUtf8(Out, c);
        }
    }
    Out.push_back('"');
}
