// The JSON palette format: writing by TJsonWriter, reading by simdjson.
#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "palette/JsonWriter.h"
#include "palette/PaddedBytes.h"
#include "storage/FileIo.h"

#include <QLocale>
#include <QVarLengthArray>

#include <simdjson.h>

namespace {

using simdjson::dom::element;

// A member value turned to text: a string as it is, a number its decimal text,
// true/false, null the empty text; false for an object or an array.
bool JsonValueToText(const element &Value, QString &Text)
{
    std::string_view s;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double real = 0;
    bool flag = false;
    if (Value.get(s) == simdjson::SUCCESS)
        Text = Utf8ToString(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    else if (Value.get(signedValue) == simdjson::SUCCESS)
        Text = QString::number(signedValue);
    else if (Value.get(unsignedValue) == simdjson::SUCCESS)
        Text = QString::number(unsignedValue);
    else if (Value.get(real) == simdjson::SUCCESS)
        Text = QString::number(real, 'g', QLocale::FloatingPointShortest);
    else if (Value.get(flag) == simdjson::SUCCESS)
        Text = flag ? QStringLiteral("true") : QStringLiteral("false");
    else if (Value.is_null())
        Text.clear();
    else
        return false; // an object or an array
    return true;
}

// The text of member Key (empty when missing); false when it holds an object or an array.
bool ReadTextMember(const simdjson::dom::object &Obj, std::string_view Key, QString &Text)
{
    element value;
    if (Obj.at_key(Key).get(value) != simdjson::SUCCESS) {
        Text.clear();
        return true;
    }
    return JsonValueToText(value, Text);
}

// The first member Key if it is an object.
bool FindObjectMember(const simdjson::dom::object &Obj, std::string_view Key, simdjson::dom::object &Member)
{
    element value;
    return Obj.at_key(Key).get(value) == simdjson::SUCCESS && value.get(Member) == simdjson::SUCCESS;
}

// Parses a colour entry's text. Short ASCII strings, the usual case, go
// through a stack buffer instead of a heap-allocated QString.
bool TryColorElement(const element &Value, TColor &Color, bool &Failed)
{
    std::string_view s;
    if (Value.get(s) == simdjson::SUCCESS) {
        QVarLengthArray<char16_t, 32> wide;
        for (char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                const QString text = Utf8ToString(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
                return TryStrToColor(text, Color);
            }
            wide.push_back(static_cast<char16_t>(c));
        }
        return TryStrToColor(QStringView(wide.data(), wide.size()), Color);
    }
    QString text;
    if (!JsonValueToText(Value, text)) {
        Failed = true;
        return false;
    }
    return TryStrToColor(text, Color);
}

// Reads the array "Colors" of a group object; false when an entry holds an object or array as text.
bool ReadColors(const simdjson::dom::object &GroupObj, TColorGroup &Group)
{
    element colorsValue;
    simdjson::dom::array colors;
    if (GroupObj.at_key("Colors").get(colorsValue) != simdjson::SUCCESS ||
        colorsValue.get(colors) != simdjson::SUCCESS)
        return true;
    const std::size_t size = colors.size();
    if (size < std::size_t(INT_MAX))
        Group.ReserveColors(static_cast<int>(size));
    QString name;
    for (element entry : colors) {
        simdjson::dom::array pair;
        if (entry.get(pair) != simdjson::SUCCESS)
            continue;
        auto it = pair.begin();
        if (it == pair.end())
            continue;
        bool failed = false;
        TColor color = clBlack;
        const bool parsed = TryColorElement(*it, color, failed);
        if (failed)
            return false;
        ++it;
        name.clear();
        if (it != pair.end() && !JsonValueToText(*it, name))
            return false;
        if (parsed)
            Group.AddColor(color, name);
    }
    return true;
}

// Reads a parsed palette document into the cleared Palette; false when a text member holds
// an object or an array.
bool ReadPalette(const simdjson::dom::object &Root, TColorPalette &Palette)
{
    simdjson::dom::object info;
    QString text;
    if (FindObjectMember(Root, "AppInfo", info)) {
        if (!ReadTextMember(info, "Name", text))
            return false;
        Palette.SetAppName(text);
        if (!ReadTextMember(info, "Version", text))
            return false;
        Palette.SetAppVersion(text);
    }
    if (FindObjectMember(Root, "PaletteInfo", info)) {
        if (!ReadTextMember(info, "Author", text))
            return false;
        Palette.SetAuthor(text);
        if (!ReadTextMember(info, "Name", text))
            return false;
        Palette.SetPaletteName(text);
        if (!ReadTextMember(info, "Comment", text))
            return false;
        Palette.SetComment(text);
    }
    simdjson::dom::object groups;
    if (!FindObjectMember(Root, "Palette", groups))
        return true;
    // Each member is read from its own value, so members of the same name stay apart.
    for (const simdjson::dom::key_value_pair member : groups) {
        simdjson::dom::object groupObj;
        if (member.value.get(groupObj) != simdjson::SUCCESS)
            continue;
        if (!ReadTextMember(groupObj, "Name", text))
            return false;
        if (!ReadColors(groupObj, Palette.AddGroup(text)))
            return false;
    }
    return true;
}

} // namespace

void TColorGroup::SaveToJsonObject(TJsonWriter &Obj) const
{
    Obj.StringMember(u"Name", FGroupName);
    Obj.Key(u"Colors");
    Obj.BeginArray();
    for (const TColorItem &item : FItems) {
        Obj.BeginArray();
        Obj.String(ColorToStrByType(item.Color, FExportColorType));
        Obj.String(item.Name);
        Obj.EndArray();
    }
    Obj.EndArray();
}

void TColorPalette::SaveToJsonObject(TJsonWriter &Obj) const
{
    Obj.Key(u"FormatInfo");
    Obj.BeginObject();
    Obj.StringMember(u"Version", FFormatVersion);
    Obj.EndObject();

    Obj.Key(u"AppInfo");
    Obj.BeginObject();
    Obj.StringMember(u"Name", FAppName);
    Obj.StringMember(u"Version", FAppVersion);
    Obj.EndObject();

    Obj.Key(u"PaletteInfo");
    Obj.BeginObject();
    Obj.StringMember(u"Author", FAuthor);
    Obj.StringMember(u"Name", FPaletteName);
    Obj.StringMember(u"Comment", FComment);
    Obj.EndObject();

    Obj.Key(u"Palette");
    Obj.BeginObject();
    for (std::size_t i = 0; i < FGroups.size(); ++i) {
        Obj.Key(QStringLiteral("ColorGroup_%1").arg(i));
        Obj.BeginObject();
        FGroups[i]->SaveToJsonObject(Obj);
        Obj.EndObject();
    }
    Obj.EndObject();
}

namespace {

std::string JsonDocument(const TColorPalette &Palette, bool bCompact)
{
    TJsonWriter writer(bCompact);
    // An indented entry takes about 50 bytes, a compact one about 30.
    writer.Reserve(1024 + static_cast<std::size_t>(Palette.AllColorCount()) * (bCompact ? 32 : 56));
    writer.BeginObject();
    Palette.SaveToJsonObject(writer);
    writer.EndObject();
    return writer.Finish();
}

} // namespace

QByteArray TColorPalette::AsJsonStr(bool bCompact) const
{
    const std::string text = JsonDocument(*this, bCompact);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void TColorPalette::SaveToJsonFile(const QString &FileName, bool bCompact) const
{
    const std::string text = JsonDocument(*this, bCompact);
    WriteFileAtomically(FileName, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

bool TColorPalette::LoadFromJsonBytes(TPaddedBytes &Bytes)
{
    Clear();
    Bytes.MakeValidUtf8();
    // The document is kept apart from the parser so that the parser's index
    // and the file's bytes can be freed before the palette is built.
    simdjson::dom::document document;
    element root;
    {
        simdjson::dom::parser parser;
        if (parser.parse_into_document(document, Bytes.Data(), Bytes.Size(), false).get(root) !=
            simdjson::SUCCESS)
            return false;
    }
    Bytes.Release();
    simdjson::dom::object rootObj;
    if (root.get(rootObj) != simdjson::SUCCESS || !ReadPalette(rootObj, *this)) {
        Clear();
        return false;
    }
    FPaletteDataType = pdtJson;
    return true;
}

bool TColorPalette::LoadFromJsonStr(const QString &JsonStr, bool bUTF8)
{
    Q_UNUSED(bUTF8); // simdjson parses UTF-8 only; the UTF-16 text converts losslessly
    TPaddedBytes bytes = TPaddedBytes::Copy(JsonStr.toUtf8());
    return LoadFromJsonBytes(bytes);
}

bool TColorPalette::LoadFromJsonFile(const QString &FileName)
{
    Clear();
    return LoadOrClear(*this, FLoadError, [&] {
        TPaddedBytes bytes = TPaddedBytes::ReadFile(FileName, MaxFileSize);
        bytes.SkipUtf8Bom();
        return LoadFromJsonBytes(bytes);
    });
}
