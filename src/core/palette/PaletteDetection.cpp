// Content detection and loading a palette file of any readable format.
#include "color/TextHelpers.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "palette/PaddedBytes.h"
#include "palette/PaletteFormats.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// Code units of the two text forms, compared as unsigned values.
inline unsigned Unit(char C)
{
    return static_cast<unsigned char>(C);
}
inline unsigned Unit(QChar C)
{
    return C.unicode();
}

template <typename Ch> bool StartsWith(const Ch *Begin, const Ch *End, std::string_view Prefix)
{
    if (End - Begin < static_cast<std::ptrdiff_t>(Prefix.size()))
        return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i)
        if (Unit(Begin[i]) != static_cast<unsigned char>(Prefix[i]))
            return false;
    return true;
}

// A line that begins with one of the root members of a palette document,
// directly or after "{" and blanks (the compact layout's only line).
template <typename Ch> bool IsJsonMarker(const Ch *Begin, const Ch *End)
{
    static constexpr std::array<std::string_view, 4> names = {"\"FormatInfo\"", "\"AppInfo\"",
                                                              "\"PaletteInfo\"", "\"Palette\""};
    if (Unit(*Begin) == '{') {
        ++Begin;
        while (Begin != End && (Unit(*Begin) == ' ' || Unit(*Begin) == '\t'))
            ++Begin;
    }
    for (std::string_view name : names)
        if (StartsWith(Begin, End, name))
            return true;
    return false;
}

// The line [Begin, End) as the view type that trimming takes.
inline QByteArrayView LineView(const char *Begin, const char *End)
{
    return QByteArrayView(Begin, End - Begin);
}
inline QStringView LineView(const QChar *Begin, const QChar *End)
{
    return QStringView(Begin, End - Begin);
}

template <typename Ch> TPaletteDataType Detect(const Ch *Text, std::size_t Size, int LinesToCheck)
{
    const Ch *p = Text;
    const Ch *const end = Text + Size;
    int examined = 1;
    while (p != end) {
        const Ch *lineEnd = p;
        while (lineEnd != end && Unit(*lineEnd) != '\n' && Unit(*lineEnd) != '\r')
            ++lineEnd;
        const Ch *b = p;
        const Ch *e = lineEnd;
        p = lineEnd;
        if (p != end) {
            ++p;
            if (Unit(*lineEnd) == '\r' && p != end && Unit(*p) == '\n')
                ++p;
        }
        const auto line = TrimText(LineView(b, e));
        b = line.data();
        e = b + line.size();
        if (b == e || Unit(*b) == ';' || StartsWith(b, e, "//"))
            continue;
        if (Unit(*b) == '[' && Unit(e[-1]) == ']')
            return pdtIni;
        if (IsJsonMarker(b, e))
            return pdtJson;
        if (++examined > LinesToCheck)
            return pdtUnknown;
    }
    return pdtUnknown;
}

constexpr int LinesToDetect = 40;

// No text palette holds a NUL byte: such a file is not read further than the piece that shows
// one (a file of 1 GiB of NULs is refused after its first piece).
QString RefuseTextWithNul(QByteArrayView Read, QByteArrayView Piece)
{
    if (IsAsePalette(Read) || !std::memchr(Piece.data(), 0, std::size_t(Piece.size())))
        return {};
    return QStringLiteral("It holds a NUL byte, which no text palette does.");
}

} // namespace

TPaletteDataType TColorPalette::DetectPaletteDataType(QStringView Text, int LinesToCheck)
{
    return Detect(Text.data(), static_cast<std::size_t>(Text.size()), LinesToCheck);
}

TPaletteDataType TColorPalette::DetectPaletteDataType(QByteArrayView Utf8, int LinesToCheck)
{
    return Detect(Utf8.data(), static_cast<std::size_t>(Utf8.size()), LinesToCheck);
}

bool TColorPalette::LoadFromTextBytes(TPaddedBytes &Bytes)
{
    int dropped = 0;
    // An ASE file is binary: its lengths and floats could pass for an INI line.
    if (IsAsePalette(Bytes.View())) {
        FPaletteDataType = LoadInterchangePalette(Bytes.View(), *this, dropped);
    } else if (std::memchr(Bytes.Data(), 0, Bytes.Size())) {
        // No text palette holds a NUL byte; refused at once, a file of NULs is not worth parsing.
        FPaletteDataType = pdtUnknown;
    } else {
        // The other readers skip a byte-order mark themselves, so they get the bytes as read.
        const QByteArrayView asRead = Bytes.View();
        Bytes.SkipUtf8Bom();
        // Invalid UTF-8 would become U+FFFD, which decides nothing, so the bytes
        // classify exactly as their decoded text does.
        FPaletteDataType = DetectPaletteDataType(Bytes.View(), LinesToDetect);
        switch (FPaletteDataType) {
        case pdtJson:
            LoadFromJsonBytes(Bytes);
            break;
        case pdtIni:
            LoadFromIniBytes(Bytes);
            break;
        case pdtUnknown:
        case pdtGpl:
        case pdtAse:
        case pdtHex:
            FPaletteDataType = LoadInterchangePalette(asRead, *this, dropped);
            break;
        }
    }
    if (FPaletteDataType == pdtUnknown)
        Clear();
    FDroppedColorCount = dropped;
    return FPaletteDataType != pdtUnknown;
}

bool TColorPalette::TryLoadFromFile(const QString &FileName)
{
    Clear();
    return LoadOrClear(*this, FLoadError, [&] {
        TPaddedBytes bytes = TPaddedBytes::ReadFile(FileName, MaxFileSize, RefuseTextWithNul);
        return LoadFromTextBytes(bytes);
    });
}

bool TColorPalette::TryLoadFromBytes(QByteArrayView Data)
{
    Clear();
    return LoadOrClear(*this, FLoadError, [&] {
        TPaddedBytes bytes = TPaddedBytes::Copy(Data);
        return LoadFromTextBytes(bytes);
    });
}
