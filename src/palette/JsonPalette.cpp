// The JSON palette format: writing by TJsonWriter, reading by simdjson.
#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "palette/JsonWriter.h"
#include "palette/PaddedBytes.h"
#include "settings/FileIo.h"

#include <QLocale>
#include <QVarLengthArray>

#include <simdjson.h>

namespace {

using simdjson::dom::element;

// A member value turned to text: a string as it is, a number its decimal text,
// true/false, null the empty text; false for an object or an array.
bool JsonValueToText(const element &Value, QString &Text)
{
    std::string_view S;
    int64_t Signed = 0;
    uint64_t Unsigned = 0;
    double Real = 0;
    bool Flag = false;
    if (Value.get(S) == simdjson::SUCCESS)
        Text = Utf8ToString(QByteArrayView(S.data(), static_cast<qsizetype>(S.size())));
    else if (Value.get(Signed) == simdjson::SUCCESS)
        Text = QString::number(Signed);
    else if (Value.get(Unsigned) == simdjson::SUCCESS)
        Text = QString::number(Unsigned);
    else if (Value.get(Real) == simdjson::SUCCESS)
        Text = QString::number(Real, 'g', QLocale::FloatingPointShortest);
    else if (Value.get(Flag) == simdjson::SUCCESS)
        Text = Flag ? QStringLiteral("true") : QStringLiteral("false");
    else if (Value.is_null())
        Text.clear();
    else
        return false; // an object or an array
    return true;
}

// The text of member Key (empty when missing); false when it holds an object or an array.
bool ReadTextMember(const simdjson::dom::object &Obj, std::string_view Key, QString &Text)
{
    element Value;
    if (Obj.at_key(Key).get(Value) != simdjson::SUCCESS) {
        Text.clear();
        return true;
    }
    return JsonValueToText(Value, Text);
}

// The first member Key if it is an object.
bool FindObjectMember(const simdjson::dom::object &Obj, std::string_view Key, simdjson::dom::object &Member)
{
    element Value;
    return Obj.at_key(Key).get(Value) == simdjson::SUCCESS && Value.get(Member) == simdjson::SUCCESS;
}

// Parses a colour entry's text. Short ASCII strings, the usual case, go
// through a stack buffer instead of a heap-allocated QString.
bool TryColorElement(const element &Value, TColor &Color, bool &Failed)
{
    std::string_view S;
    if (Value.get(S) == simdjson::SUCCESS) {
        QVarLengthArray<char16_t, 32> Wide;
        for (char C : S) {
            if (static_cast<unsigned char>(C) >= 0x80) {
                const QString Text = Utf8ToString(QByteArrayView(S.data(), static_cast<qsizetype>(S.size())));
                return TryStrToColor(Text, Color);
            }
            Wide.push_back(static_cast<char16_t>(C));
        }
        return TryStrToColor(QStringView(Wide.data(), Wide.size()), Color);
    }
    QString Text;
    if (!JsonValueToText(Value, Text)) {
        Failed = true;
        return false;
    }
    return TryStrToColor(Text, Color);
}

// Reads the array "Colors" of a group object; false when an entry holds an object or array as text.
bool ReadColors(const simdjson::dom::object &GroupObj, TColorGroup &Group)
{
    element ColorsValue;
    simdjson::dom::array Colors;
    if (GroupObj.at_key("Colors").get(ColorsValue) != simdjson::SUCCESS ||
        ColorsValue.get(Colors) != simdjson::SUCCESS)
        return true;
    const std::size_t Size = Colors.size();
    if (Size < std::size_t(INT_MAX))
        Group.ReserveColors(static_cast<int>(Size));
    QString Name;
    for (element Entry : Colors) {
        simdjson::dom::array Pair;
        if (Entry.get(Pair) != simdjson::SUCCESS)
            continue;
        auto It = Pair.begin();
        if (It == Pair.end())
            continue;
        bool Failed = false;
        TColor Color = clBlack;
        const bool Parsed = TryColorElement(*It, Color, Failed);
        if (Failed)
            return false;
        ++It;
        Name.clear();
        if (It != Pair.end() && !JsonValueToText(*It, Name))
            return false;
        if (Parsed)
            Group.AddColor(Color, Name);
    }
    return true;
}

// Reads a parsed palette document into the cleared Palette; false when a text member holds
// an object or an array.
bool ReadPalette(const simdjson::dom::object &Root, TColorPalette &Palette)
{
    simdjson::dom::object Info;
    QString Text;
    if (FindObjectMember(Root, "AppInfo", Info)) {
        if (!ReadTextMember(Info, "Name", Text))
            return false;
        Palette.SetAppName(Text);
        if (!ReadTextMember(Info, "Version", Text))
            return false;
        Palette.SetAppVersion(Text);
    }
    if (FindObjectMember(Root, "PaletteInfo", Info)) {
        if (!ReadTextMember(Info, "Author", Text))
            return false;
        Palette.SetAuthor(Text);
        if (!ReadTextMember(Info, "Name", Text))
            return false;
        Palette.SetPaletteName(Text);
        if (!ReadTextMember(Info, "Comment", Text))
            return false;
        Palette.SetComment(Text);
    }
    simdjson::dom::object Groups;
    if (!FindObjectMember(Root, "Palette", Groups))
        return true;
    // Each member is read from its own value, so members of the same name stay apart.
    for (const simdjson::dom::key_value_pair Member : Groups) {
        simdjson::dom::object GroupObj;
        if (Member.value.get(GroupObj) != simdjson::SUCCESS)
            continue;
        if (!ReadTextMember(GroupObj, "Name", Text))
            return false;
        if (!ReadColors(GroupObj, Palette.AddGroup(Text)))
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
    for (const TColorItem &Item : FItems) {
        Obj.BeginArray();
        Obj.String(ColorToStrByType(Item.Color, FExportColorType));
        Obj.String(Item.Name);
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
    for (std::size_t I = 0; I < FGroups.size(); ++I) {
        Obj.Key(QStringLiteral("ColorGroup_%1").arg(I));
        Obj.BeginObject();
        FGroups[I]->SaveToJsonObject(Obj);
        Obj.EndObject();
    }
    Obj.EndObject();
}

namespace {

std::string JsonDocument(const TColorPalette &Palette, bool bCompact)
{
    TJsonWriter Writer(bCompact);
    // An indented entry takes about 50 bytes, a compact one about 30.
    Writer.Reserve(1024 + static_cast<std::size_t>(Palette.AllColorCount()) * (bCompact ? 32 : 56));
    Writer.BeginObject();
    Palette.SaveToJsonObject(Writer);
    Writer.EndObject();
    return Writer.Finish();
}

} // namespace

QByteArray TColorPalette::AsJsonStr(bool bCompact) const
{
    const std::string Text = JsonDocument(*this, bCompact);
    return QByteArray(Text.data(), static_cast<qsizetype>(Text.size()));
}

void TColorPalette::SaveToJsonFile(const QString &FileName, bool bCompact) const
{
    const std::string Text = JsonDocument(*this, bCompact);
    WriteFileAtomically(FileName, QByteArrayView(Text.data(), static_cast<qsizetype>(Text.size())));
}

bool TColorPalette::LoadFromJsonBytes(TPaddedBytes &Bytes)
{
    Clear();
    Bytes.MakeValidUtf8();
    // The document is kept apart from the parser so that the parser's index
    // and the file's bytes can be freed before the palette is built.
    simdjson::dom::document Document;
    element Root;
    {
        simdjson::dom::parser Parser;
        if (Parser.parse_into_document(Document, Bytes.Data(), Bytes.Size(), false).get(Root) !=
            simdjson::SUCCESS)
            return false;
    }
    Bytes.Release();
    simdjson::dom::object RootObj;
    if (Root.get(RootObj) != simdjson::SUCCESS || !ReadPalette(RootObj, *this)) {
        Clear();
        return false;
    }
    FPaletteDataType = pdtJson;
    return true;
}

bool TColorPalette::LoadFromJsonStr(const QString &JsonStr, bool bUTF8)
{
    Q_UNUSED(bUTF8); // simdjson parses UTF-8 only; the UTF-16 text converts losslessly
    TPaddedBytes Bytes = TPaddedBytes::Copy(JsonStr.toUtf8());
    return LoadFromJsonBytes(Bytes);
}

bool TColorPalette::LoadFromJsonFile(const QString &FileName)
{
    Clear();
    return LoadOrClear(*this, [&] {
        TPaddedBytes Bytes = TPaddedBytes::ReadFile(FileName, MaxFileSize);
        Bytes.SkipUtf8Bom();
        return LoadFromJsonBytes(Bytes);
    });
}
