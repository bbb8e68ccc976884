/*
 * Parses INI text into an ordered list of sections and lines, answers lookups in it, changes it in
 * memory and produces its written form. Text from the constructor or a Set method is cut by
 * ForEachLine and fed to ParseLine, which fills FSections. Reads and writes go through FindSection
 * and FindLineIndex, which scan short lists and use a hash index, built at first need, for long
 * ones. The indexes hold positions, so code that removes sections or lines must mark them invalid.
 * The written form is rebuilt from the parsed parts, and the disk changes only in UpdateFile.
 */
#include "storage/MemIniFile.h"

#include "color/TextHelpers.h"
#include "storage/FileError.h"
#include "storage/FileIo.h"

#include <QFileInfo>

namespace {

// Below these counts a linear search beats building a hash.
constexpr std::size_t SectionIndexThreshold = 12;
// Compared with the count of all lines in a section, although the index itself takes only lines
// that have "=".
constexpr std::size_t KeyIndexThreshold = 12;

char16_t AsciiLower(char16_t C)
{
    return C >= 'A' && C <= 'Z' ? char16_t(C + 32) : C;
}

// Equality without regard to case; ASCII is compared directly, anything else by Qt's case folding.
bool SameText(const QString &A, const QString &B)
{
    if (A.size() != B.size())
        return A.compare(B, Qt::CaseInsensitive) == 0;
    const QChar *a = A.constData();
    const QChar *b = B.constData();
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb)
            continue;
        // The OR reaches 0x80 as soon as either character is outside ASCII. Such a character can
        // still equal an ASCII one, as the Kelvin sign U+212A folds to "k", so the whole names go
        // to Qt.
        if ((ca | cb) >= 0x80)
            return A.compare(B, Qt::CaseInsensitive) == 0;
        if (AsciiLower(ca) != AsciiLower(cb))
            return false;
    }
    return true;
}

// Calls Sink for every line of Text (a QStringView or a QByteArrayView of UTF-8), split at
// CR LF, LF or CR; a final line break adds no line.
template <typename View, typename F> void ForEachLine(View Text, F &&Sink)
{
    const auto *p = Text.data();
    const qsizetype n = Text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = p[i];
        if (c == u'\n' || c == u'\r') {
            // Sink gets a view into Text, not a copy, so whatever it keeps must be converted
            // first. Two breaks in a row give an empty line.
            Sink(Text.sliced(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line:
            // "a\r\nb" gives "a" and "b". The bound check comes first because CR may be the last
            // character.
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // After a final line break start equals n, as it does for an empty text, so nothing more is
    // handed out.
    if (start < n)
        Sink(Text.sliced(start));
}

qsizetype IndexOfEquals(QStringView Text)
{
    return Text.indexOf(u'=');
}

qsizetype IndexOfEquals(QByteArrayView Utf8)
{
    return Utf8.indexOf('=');
}

QString ToText(QStringView Text)
{
    return Text.toString();
}

// Each piece of a UTF-8 line is decoded on its own, so a long value is held once as bytes and
// once as text. Trimming and the marks "[", "]", "=" and ";" are ASCII, which no UTF-8
// sequence contains, so the pieces are those of the decoded line.
QString ToText(QByteArrayView Utf8)
{
    return DecodeText(Utf8, TTextEncoding::Utf8);
}

} // namespace

QStringList SplitTextLines(QStringView Text)
{
    QStringList result;
    ForEachLine(Text, [&](QStringView Line) { result.append(Line.toString()); });
    return result;
}

// Must agree with TFoldEqual: names that compare equal have to give the same hash, or an index
// lookup would miss them. A change to the folding here needs the same change in SameText.
std::size_t TMemIniFile::TFoldHash::operator()(const QString &Name) const
{
    // FNV-1a over the case-folded code points.
    std::uint64_t h = 14695981039346656037ull;
    const QChar *p = Name.constData();
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i].unicode();
        if (c < 0x80) {
            c = AsciiLower(char16_t(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
            // Case folding works on whole code points, so a surrogate pair is joined first and its
            // second half skipped. A lone surrogate goes through the last branch as it is.
            c = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(c), p[i + 1].unicode()));
            ++i;
        } else {
            c = QChar::toCaseFolded(c);
        }
        h = (h ^ c) * 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

bool TMemIniFile::TFoldEqual::operator()(const QString &A, const QString &B) const
{
    return SameText(A, B);
}

TMemIniFile::TMemIniFile(const QString &FileName, std::optional<TTextEncoding> Encoding)
    : FFileName(FileName), FEncoding(Encoding)
{
    // Without a file the object starts with no sections and keeps the caller's encoding, which a
    // later UpdateFile then uses.
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return;
    const QByteArray bytes = ReadWholeFile(FileName, MaxFileSize);
    // A byte-order mark tells the encoding better than the caller can, and the file is written
    // back in the encoding it was read in.
    if (const std::optional<TTextEncoding> marked = EncodingOfByteOrderMark(bytes))
        FEncoding = marked;
    SetText(DecodeFileText(bytes, FEncoding));
}

// Handles one line of either view type. Current carries the open section from call to call; the
// caller starts it at null after clearing FSections.
template <typename View> void TMemIniFile::ParseLine(View Line, TSection *&Current)
{
    const View line = TrimText(Line);
    // Blank lines and comment lines are not stored, so they are absent when the content is written
    // back.
    if (line.isEmpty() || line[0] == u';')
        return;
    // The size check keeps a lone "[" from giving a negative length below. "[]" passes and opens a
    // section with an empty name.
    if (line.size() >= 2 && line[0] == u'[' && line[line.size() - 1] == u']') {
        TSection section;
        section.Name = ToText(TrimText(line.sliced(1, line.size() - 2)));
        FSections.push_back(std::move(section));
        // push_back may move all sections to new storage, so the pointer is taken anew after each
        // one.
        Current = &FSections.back();
        return;
    }
    // Lines before the first section header belong nowhere and are dropped.
    if (!Current)
        return;
    TLine entry;
    // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c". A line that starts
    // with "=" gets an empty key.
    const qsizetype eq = IndexOfEquals(line);
    if (eq >= 0) {
        entry.Key = ToText(TrimText(line.first(eq)));
        entry.Value = ToText(TrimText(line.sliced(eq + 1)));
        entry.HasValue = true;
    } else {
        entry.Key = ToText(line);
    }
    Current->Lines.push_back(std::move(entry));
}

void TMemIniFile::FinishParse()
{
    // Only the section index can be stale here: the key indexes live inside the sections, and
    // freshly parsed sections start with theirs invalid.
    InvalidateSectionIndex();
}

void TMemIniFile::SetText(const QString &Text)
{
    FSections.clear();
    TSection *current = nullptr;
    // current always points at the last section, which only ParseLine replaces.
    ForEachLine(QStringView(Text), [&](QStringView Line) { ParseLine(Line, current); });
    FinishParse();
}

void TMemIniFile::SetUtf8Text(QByteArrayView Utf8)
{
    FSections.clear();
    TSection *current = nullptr;
    ForEachLine(Utf8, [&](QByteArrayView Line) { ParseLine(Line, current); });
    FinishParse();
}

void TMemIniFile::SetStrings(const QStringList &Lines)
{
    FSections.clear();
    // Declared outside the loop so that a section opened in one list item goes on through the next
    // ones.
    TSection *current = nullptr;
    for (const QString &line : Lines) {
        // A list item may itself hold line breaks; they split it as in a text.
        ForEachLine(QStringView(line), [&](QStringView Line) { ParseLine(Line, current); });
    }
    FinishParse();
}

QStringList TMemIniFile::GetStrings() const
{
    QStringList result;
    for (const TSection &section : FSections) {
        result.append(u'[' + section.Name + u']');
        for (const TLine &line : section.Lines)
            result.append(line.HasValue ? line.Key + u'=' + line.Value : line.Key);
        result.append(QString());
    }
    return result;
}

QString TMemIniFile::Text() const
{
    // Room for the whole text, to avoid growing it step by step. A section costs 6 characters
    // beyond its name (two brackets, two CR LF), a line at most 3 ("=" and CR LF): section "A"
    // with "x=1" needs 7 + 5 = 12.
    qsizetype length = 0;
    for (const TSection &section : FSections) {
        length += section.Name.size() + 6;
        for (const TLine &line : section.Lines)
            length += line.Key.size() + line.Value.size() + 3;
    }
    QString result;
    result.reserve(length);
    for (const TSection &section : FSections) {
        result += u'[';
        result += section.Name;
        result += u"]\r\n";
        for (const TLine &line : section.Lines) {
            result += line.Key;
            if (line.HasValue) {
                result += u'=';
                result += line.Value;
            }
            result += u"\r\n";
        }
        result += u"\r\n";
    }
    return result;
}

QByteArray TMemIniFile::FileBytes() const
{
    const TTextEncoding encoding = FEncoding.value_or(TTextEncoding::Ansi);
    QByteArray bytes = ByteOrderMark(encoding).toByteArray();
    bytes += EncodeText(Text(), encoding);
    return bytes;
}

void TMemIniFile::UpdateFile() const
{
    if (FFileName.isEmpty())
        throw EFileError(QStringLiteral("Cannot write an INI file without a file name"));
    WriteFileAtomically(FFileName, FileBytes());
}

// Finds the first section of that name, or null. The pointer holds only until FSections next grows
// or shrinks. Even this const method may build the index, so lookups from several threads at once
// need a lock outside.
const TMemIniFile::TSection *TMemIniFile::FindSection(const QString &Section) const
{
    if (FSections.size() < SectionIndexThreshold) {
        for (const TSection &section : FSections) {
            if (SameText(section.Name, Section))
                return &section;
        }
        return nullptr;
    }
    if (!FSectionIndexValid) {
        FSectionIndex.clear();
        FSectionIndex.reserve(qsizetype(FSections.size()));
        // emplace leaves an existing entry alone, so of several sections with equal names the
        // first one stays in the index.
        for (std::size_t i = 0; i < FSections.size(); ++i)
            FSectionIndex.emplace(FSections[i].Name, qsizetype(i));
        FSectionIndexValid = true;
    }
    const auto it = FSectionIndex.find(Section);
    return it == FSectionIndex.end() ? nullptr : &FSections[std::size_t(it->second)];
}

TMemIniFile::TSection *TMemIniFile::FindSection(const QString &Section)
{
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting const away is allowed because the object itself is not const here.
    return const_cast<TSection *>(std::as_const(*this).FindSection(Section));
}

// Gives the position in Section.Lines of the first line with that key, or -1. Lines without "="
// never match, even when their text equals Ident.
qsizetype TMemIniFile::FindLineIndex(const TSection &Section, const QString &Ident)
{
    const std::vector<TLine> &lines = Section.Lines;
    if (lines.size() < KeyIndexThreshold) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].HasValue && SameText(lines[i].Key, Ident))
                return qsizetype(i);
        }
        return -1;
    }
    if (!Section.KeyIndexValid) {
        Section.KeyIndex.clear();
        Section.KeyIndex.reserve(qsizetype(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The stored number counts all lines, not just those with "=", because callers use it
            // directly in Lines. A repeated key keeps its first position.
            if (lines[i].HasValue)
                Section.KeyIndex.emplace(lines[i].Key, qsizetype(i));
        }
        Section.KeyIndexValid = true;
    }
    const auto it = Section.KeyIndex.find(Ident);
    return it == Section.KeyIndex.end() ? -1 : it->second;
}

const TMemIniFile::TLine *TMemIniFile::FindLine(const TSection &Section, const QString &Ident)
{
    const qsizetype i = FindLineIndex(Section, Ident);
    return i < 0 ? nullptr : &Section.Lines[std::size_t(i)];
}

TMemIniFile::TSection &TMemIniFile::SectionForWrite(const QString &Section)
{
    if (TSection *found = FindSection(Section))
        return *found;
    TSection section;
    section.Name = Section;
    FSections.push_back(std::move(section));
    // FindSection has just failed, so the name is new and one entry keeps a built index complete.
    // An index not yet built is left to the next lookup that needs it.
    if (FSectionIndexValid)
        FSectionIndex.emplace(Section, qsizetype(FSections.size() - 1));
    return FSections.back();
}

QString TMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const TSection *section = FindSection(Section);
    if (!section)
        return Default;
    const TLine *line = FindLine(*section, Ident);
    // A key with nothing after "=" counts as found and gives an empty text, not Default.
    return line ? line->Value : Default;
}

QString TMemIniFile::ReadStringAt(qsizetype Index, const QString &Ident, const QString &Default) const
{
    // Index is not checked here; the caller keeps it from 0 to SectionCount() - 1.
    const TLine *line = FindLine(FSections[std::size_t(Index)], Ident);
    return line ? line->Value : Default;
}

void TMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    TSection &section = SectionForWrite(Section);
    const qsizetype i = FindLineIndex(section, Ident);
    if (i >= 0) {
        // The line becomes Ident=Value; the key index still finds it, the names being equal.
        TLine &line = section.Lines[std::size_t(i)];
        // The key takes the caller's spelling: writing "WIDTH" over "Width=5" changes the stored
        // name as well, while the line keeps its place.
        line.Key = Ident;
        line.Value = Value;
        return;
    }
    section.Lines.push_back(TLine{Ident, Value, true});
    // The new line is the last one, so no stored position shifts and the built index needs only
    // this entry.
    if (section.KeyIndexValid)
        section.KeyIndex.emplace(Ident, qsizetype(section.Lines.size() - 1));
}

int TMemIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    const QString text = ReadString(Section, Ident, QString());
    int value = 0;
    // Needs at least one character after the prefix; a bare "0x" goes on to TryStrToInt unchanged.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        // "0x1F" is read as "$1F".
        const QString hex = QLatin1Char('$') + text.mid(2);
        return TryStrToInt(hex, value, IniIntegers) ? value : Default;
    }
    return TryStrToInt(text, value, IniIntegers) ? value : Default;
}

void TMemIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TMemIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    // Default travels as 1 or 0, so when ReadInteger falls back to it the comparison turns it into
    // the same bool again.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList result;
    result.reserve(qsizetype(FSections.size()));
    for (const TSection &section : FSections)
        result.append(section.Name);
    return result;
}

QStringList TMemIniFile::ReadSection(const QString &Section) const
{
    QStringList result;
    if (const TSection *section = FindSection(Section)) {
        for (const TLine &line : section->Lines) {
            // A repeated key is listed each time it occurs, though lookups by name reach only the
            // first.
            if (line.HasValue)
                result.append(line.Key);
        }
    }
    return result;
}

QStringList TMemIniFile::SectionValuesAt(qsizetype Index) const
{
    QStringList result;
    const TSection &section = FSections[std::size_t(Index)];
    result.reserve(qsizetype(section.Lines.size()));
    for (const TLine &line : section.Lines)
        result.append(line.HasValue ? line.Key + u'=' + line.Value : line.Key);
    return result;
}

QStringList TMemIniFile::ReadSectionValues(const QString &Section) const
{
    const TSection *section = FindSection(Section);
    // FindSection points into the contiguous storage of FSections, so the difference of the
    // pointers is the section's index.
    return section ? SectionValuesAt(section - FSections.data()) : QStringList();
}

bool TMemIniFile::SectionExists(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    const TSection *section = FindSection(Section);
    return section && FindLine(*section, Ident) != nullptr;
}

void TMemIniFile::EraseSection(const QString &Section)
{
    if (const TSection *section = FindSection(Section)) {
        // Later sections move down by one, which makes their indexed positions wrong; hence the
        // invalidation that follows. If another section has the same name, lookups find that one
        // from now on.
        FSections.erase(FSections.begin() + (section - FSections.data()));
        InvalidateSectionIndex();
    }
}

void TMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    TSection *section = FindSection(Section);
    if (!section)
        return;
    const qsizetype i = FindLineIndex(*section, Ident);
    if (i < 0)
        return;
    section->Lines.erase(section->Lines.begin() + i);
    // The lines behind the removed one have moved up, so the positions are rebuilt when next
    // needed. A second line with the same key now becomes the one that is found.
    section->KeyIndexValid = false;
}

void TMemIniFile::Clear()
{
    // The key indexes go with their sections; the file name and the encoding stay, so UpdateFile
    // would still write to the same file.
    FSections.clear();
    InvalidateSectionIndex();
}
