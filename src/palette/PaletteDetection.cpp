// Content detection and loading a palette file of any readable format.
#include "color/TextHelpers.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "palette/PaddedBytes.h"
#include "palette/PaletteFormats.h"

#include <array>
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
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (Unit(Begin[I]) != static_cast<unsigned char>(Prefix[I]))
            return false;
    return true;
}

// A line that begins with one of the root members of a palette document,
// directly or after "{" and blanks (the compact layout's only line).
template <typename Ch> bool IsJsonMarker(const Ch *Begin, const Ch *End)
{
    static constexpr std::array<std::string_view, 4> Names = {"\"FormatInfo\"", "\"AppInfo\"",
                                                              "\"PaletteInfo\"", "\"Palette\""};
    if (Unit(*Begin) == '{') {
        ++Begin;
        while (Begin != End && (Unit(*Begin) == ' ' || Unit(*Begin) == '\t'))
            ++Begin;
    }
    for (std::string_view Name : Names)
        if (StartsWith(Begin, End, Name))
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
    const Ch *P = Text;
    const Ch *const End = Text + Size;
    int Examined = 1;
    while (P != End) {
        const Ch *LineEnd = P;
        while (LineEnd != End && Unit(*LineEnd) != '\n' && Unit(*LineEnd) != '\r')
            ++LineEnd;
        const Ch *B = P;
        const Ch *E = LineEnd;
        P = LineEnd;
        if (P != End) {
            ++P;
            if (Unit(*LineEnd) == '\r' && P != End && Unit(*P) == '\n')
                ++P;
        }
        const auto Line = TrimText(LineView(B, E));
        B = Line.data();
        E = B + Line.size();
        if (B == E || Unit(*B) == ';' || StartsWith(B, E, "//"))
            continue;
        if (Unit(*B) == '[' && Unit(E[-1]) == ']')
            return pdtIni;
        if (IsJsonMarker(B, E))
            return pdtJson;
        if (++Examined > LinesToCheck)
            return pdtUnknown;
    }
    return pdtUnknown;
}

constexpr int LinesToDetect = 40;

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
    int Dropped = 0;
    // An ASE file is binary: its lengths and floats could pass for an INI line.
    if (IsAsePalette(Bytes.View())) {
        FPaletteDataType = LoadInterchangePalette(Bytes.View(), *this, Dropped);
    } else {
        // The other readers skip a byte-order mark themselves, so they get the bytes as read.
        const QByteArrayView AsRead = Bytes.View();
        Bytes.SkipUtf8Bom();
        // Invalid UTF-8 would become U+FFFD, which decides nothing, so the bytes
        // classify exactly as their decoded text does.
        FPaletteDataType = DetectPaletteDataType(Bytes.View(), LinesToDetect);
        switch (FPaletteDataType) {
        case pdtJson:
            LoadFromJsonBytes(Bytes);
            break;
        case pdtIni:
            LoadFromIniStr(Utf8ToString(Bytes.View()));
            break;
        case pdtUnknown:
        case pdtGpl:
        case pdtAse:
        case pdtHex:
            FPaletteDataType = LoadInterchangePalette(AsRead, *this, Dropped);
            break;
        }
    }
    if (FPaletteDataType == pdtUnknown)
        Clear();
    FDroppedColorCount = Dropped;
    return FPaletteDataType != pdtUnknown;
}

bool TColorPalette::TryLoadFromFile(const QString &FileName)
{
    Clear();
    return LoadOrClear(*this, [&] {
        TPaddedBytes Bytes = TPaddedBytes::ReadFile(FileName, MaxFileSize);
        return LoadFromTextBytes(Bytes);
    });
}

bool TColorPalette::TryLoadFromBytes(QByteArrayView Data)
{
    Clear();
    return LoadOrClear(*this, [&] {
        TPaddedBytes Bytes = TPaddedBytes::Copy(Data);
        return LoadFromTextBytes(Bytes);
    });
}
