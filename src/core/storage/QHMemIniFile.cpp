/*
 * Turns typed values into the text of INI keys and back, on top of the string reads and writes of
 * the base class. The scalar readers fall back to the caller's default when a key is missing, and
 * the numeric and colour readers also do so when its text cannot be parsed. String lists take a
 * whole section, either one key per item or as compressed text cut into numbered hexadecimal keys.
 * The only state added here is the pair of string bounds, which must be the same when a bound
 * string is written and when it is read.
 */
#include "storage/QHMemIniFile.h"

#include "color/TextHelpers.h"
#include "storage/TextEncoding.h"
#include "storage/ZLib.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

// Value holds red in its lowest byte and blue in its third: clRed is 0x000000FF, clBlue is
// 0x00FF0000.
struct TColorIdent {
    const char *Name;
    quint32 Value;
};

// Writing takes the first identifier of a value, so the order matters.
constexpr std::array<TColorIdent, 52> ColorIdents = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// Counted in bytes before the hexadecimal conversion, so a full key holds 200 digits.
constexpr qsizetype CompressedBlockSize = 100;

// Pads to at least three digits and never cuts: 7 gives "007", 1000 gives "1000".
QString KeyWithNumber(QLatin1String Prefix, qsizetype Number)
{
    return Prefix + QString::number(Number).rightJustified(3, u'0');
}

} // namespace

// Compares all 32 bits, so a colour that differs from an entry only in its top byte is not found.
// Ident is left untouched when the result is false.
bool ColorToIdent(TColor Color, QString &Ident)
{
    const auto value = static_cast<quint32>(Color);
    for (const TColorIdent &entry : ColorIdents) {
        if (entry.Value == value) {
            Ident = QLatin1String(entry.Name);
            return true;
        }
    }
    return false;
}

bool IdentToColor(const QString &Ident, TColor &Color)
{
    for (const TColorIdent &entry : ColorIdents) {
        if (Ident.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0) {
            Color = static_cast<TColor>(entry.Value);
            return true;
        }
    }
    return false;
}

QString ColorToIniStr(TColor Color)
{
    QString ident;
    if (ColorToIdent(Color, ident))
        return ident;
    // The digits are padded before "$" goes in front, so 0x00123456 becomes "$00123456".
    return u'$' + QString::number(static_cast<quint32>(Color), 16).toUpper().rightJustified(8, u'0');
}

TQHMemIniFile::TQHMemIniFile(const QString &FileName, std::optional<TTextEncoding> Encoding)
    : TMemIniFile(FileName, Encoding), FLeftStringBound(QStringLiteral("[")),
      FRightStringBound(QStringLiteral("]"))
{
}

// Affects later calls only. Text already stored with the old bounds is not rewritten, and
// ReadBoundString would then return it with those bounds still in place.
void TQHMemIniFile::SetLeftStringBound(const QString &Value)
{
    if (FLeftStringBound != Value)
        FLeftStringBound = Value;
}

void TQHMemIniFile::SetRightStringBound(const QString &Value)
{
    if (FRightStringBound != Value)
        FRightStringBound = Value;
}

void TQHMemIniFile::WriteColor(const QString &Section, const QString &Ident, TColor Color)
{
    WriteString(Section, Ident, ColorToIniStr(Color));
}

TColor TQHMemIniFile::ReadColor(const QString &Section, const QString &Ident, TColor Default) const
{
    // The default goes in as text, so a missing key runs through the same parsing as a stored one.
    // Identifiers are tried before numbers.
    const QString text = ReadString(Section, Ident, ColorToIniStr(Default));
    TColor color = Default;
    if (IdentToColor(text, color))
        return color;
    int value = 0;
    return TryStrToInt(text, value, IniIntegers) ? static_cast<TColor>(value) : Default;
}

void TQHMemIniFile::WriteFontStyle(const QString &Section, const QString &Ident, TFontStyles FontStyles)
{
    WriteString(Section, Ident, FontStyleToStr(FontStyles));
}

TFontStyles TQHMemIniFile::ReadFontStyle(const QString &Section, const QString &Ident,
                                         TFontStyles Default) const
{
    return StrToFontStyle(ReadString(Section, Ident, FontStyleToStr(Default)));
}

void TQHMemIniFile::WriteBoundString(const QString &Section, const QString &Ident, const QString &Value)
{
    WriteString(Section, Ident, FLeftStringBound + Value + FRightStringBound);
}

QString TQHMemIniFile::ReadBoundString(const QString &Section, const QString &Ident,
                                       const QString &Default) const
{
    // Testing for the key first tells a missing value from a stored one, so Default comes back
    // exactly as given: a default of "[x]" keeps its brackets.
    if (!ValueExists(Section, Ident))
        return Default;
    const QString text = ReadString(Section, Ident, Default);
    const qsizetype bounds = FLeftStringBound.size() + FRightStringBound.size();
    // The length test matters when one character could serve as both bounds. If both were "|", a
    // stored "|" would start and end correctly, yet its length 1 is below 2, so it is returned
    // whole.
    if (text.size() >= bounds && text.startsWith(FLeftStringBound) && text.endsWith(FRightStringBound))
        return text.mid(FLeftStringBound.size(), text.size() - bounds);
    return text;
}

void TQHMemIniFile::WriteInt64(const QString &Section, const QString &Ident, qint64 Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

qint64 TQHMemIniFile::ReadInt64(const QString &Section, const QString &Ident, qint64 Default) const
{
    std::int64_t value = 0;
    return TryStrToInt64(ReadString(Section, Ident, QString()), value, IniIntegers) ? value : Default;
}

void TQHMemIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, QString::number(Value, 'g', QLocale::FloatingPointShortest));
}

double TQHMemIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    const QString text = ReadString(Section, Ident, QString());
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // The conversion also accepts texts such as "inf" and "nan"; the finite test sends those to
    // Default. A missing key arrives as empty text, which fails the conversion.
    return ok && std::isfinite(value) ? value : Default;
}

// ReadStrings takes all values of the section, so keys left from a longer list would be read along
// with the new ones. The section has to be emptied first if the list is to come back alone.
void TQHMemIniFile::WriteStrings(const QString &Section, const QStringList &Items, bool Compress)
{
    if (!Compress) {
        for (qsizetype i = 0; i < Items.size(); ++i)
            WriteString(Section, KeyWithNumber(QLatin1String("Line_"), i + 1), Items[i]);
        return;
    }
    QString text;
    for (const QString &item : Items) {
        // The last item gets a line end too, so each item is closed in the same way.
        text += item;
        text += u"\r\n";
    }
    // The text is reduced to Windows-1252 before it is compressed, so characters outside that set
    // are stored as "?".
    const QByteArray packed = ZCompress(StringToAnsi(text));
    // 250 bytes give three keys of 100, 100 and 50 bytes. An exact multiple such as 200 also gives
    // three, the last with an empty value, which adds no digits when read.
    const qsizetype blocks = packed.size() / CompressedBlockSize + 1;
    for (qsizetype k = 0; k < blocks; ++k) {
        const QByteArray block = packed.mid(k * CompressedBlockSize, CompressedBlockSize);
        WriteString(Section, KeyWithNumber(QLatin1String("Buf_"), k + 1),
                    QString::fromLatin1(block.toHex().toUpper()));
    }
}

void TQHMemIniFile::ReadStrings(const QString &Section, QStringList &Items, bool ItemsCompressed) const
{
    if (!SectionExists(Section))
        return;
    const QStringList lines = ReadSectionValues(Section);
    if (!ItemsCompressed) {
        QStringList result;
        result.reserve(lines.size());
        for (const QString &line : lines) {
            // Only the first "=" separates key and value, so "Line_001=a=b" gives "a=b".
            const qsizetype eq = line.indexOf(u'=');
            result.append(eq >= 0 ? line.mid(eq + 1) : line);
        }
        Items = std::move(result);
        return;
    }
    QString hex;
    // Blocks are joined in the order the section lists them; the numbers in the key names are not
    // looked at.
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            hex += QStringView(line).sliced(eq + 1);
    }
    // Cleared before decoding, so both the early returns below and an exception from decompression
    // leave the list empty.
    Items.clear();
    if (hex.isEmpty())
        return;
    // Two digits make one byte: "78" gives 7 * 16 + 8 = 120. A single digit left at the end is
    // ignored.
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int hi = HexDigitValue(hex[2 * i].unicode());
        const int lo = HexDigitValue(hex[2 * i + 1].unicode());
        if (hi < 0 || lo < 0)
            return;
        bytes[i] = static_cast<char>(hi * 16 + lo);
    }
    Items = SplitTextLines(AnsiToString(ZDecompress(bytes)));
}
