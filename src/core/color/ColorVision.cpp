/*
 * Shows colours as they appear with a colour-vision deficiency and translates the deficiency
 * names. SimulateColorVision resolves the colour and picks either a matrix for Apply or the
 * luminance in Grey; both work on linear RGB and encode the result at the end. The array overload
 * runs the same path on each element in place.
 */
#include "color/ColorVision.h"

#include "color/Oklab.h"

#include <array>

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes 2009, severity 1.0, on linear RGB.
constexpr TMatrix Protanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix Deuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr TMatrix Tritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

TColor Apply(const TMatrix &M, TColor Color)
{
    const TRgbF l = ColorToLinearRgbF(Color);
    // Each matrix row sums to 1 within rounding, so greys stay grey. Negative weights can push a
    // channel outside 0..1: pure green under Protanopia gives 1.052583 for red and -0.048116 for
    // blue, so the steps after this must cope with such values.
    const TRgbF out{M[0][0] * l.R + M[0][1] * l.G + M[0][2] * l.B,
                    M[1][0] * l.R + M[1][1] * l.G + M[1][2] * l.B,
                    M[2][0] * l.R + M[2][1] * l.G + M[2][2] * l.B};
    return RgbFToColor(LinearToEncoded(out));
}

TColor Grey(TColor Color)
{
    const TRgbF l = ColorToLinearRgbF(Color);
    const double y = LinearToSrgb(0.2126 * l.R + 0.7152 * l.G + 0.0722 * l.B);
    return RgbFToColor({y, y, y});
}

} // namespace

TColor SimulateColorVision(TColorVision Vision, TColor Color)
{
    // This comes before ColorToRGB, so a system colour reference is returned unresolved.
    if (Vision == TColorVision::Normal)
        return Color;
    const TColor rgb = ColorToRGB(Color) & 0xFFFFFF;
    switch (Vision) {
    case TColorVision::Normal:
        break;
    case TColorVision::Protanopia:
        return Apply(Protanopia, rgb);
    case TColorVision::Deuteranopia:
        return Apply(Deuteranopia, rgb);
    case TColorVision::Tritanopia:
        return Apply(Tritanopia, rgb);
    case TColorVision::Achromatopsia:
        return Grey(rgb);
    }
    // Reached only with a value outside the enumeration, as Normal has already returned; the
    // colour is then resolved but not altered.
    return rgb;
}

void SimulateColorVision(TColorVision Vision, TColor *Colors, qsizetype Count)
{
    for (qsizetype i = 0; i < Count; ++i)
        Colors[i] = SimulateColorVision(Vision, Colors[i]);
}

// Vision is written only on a match, so the caller's value survives an unknown name. Normal has no
// name here.
bool ColorVisionFromName(QStringView Name, TColorVision &Vision)
{
    static constexpr std::array<std::pair<QStringView, TColorVision>, 4> names{{
        {u"protan", TColorVision::Protanopia},
        {u"deutan", TColorVision::Deuteranopia},
        {u"tritan", TColorVision::Tritanopia},
        {u"achroma", TColorVision::Achromatopsia},
    }};
    for (const auto &[name, vision] : names)
        if (Name.compare(name, Qt::CaseInsensitive) == 0) {
            Vision = vision;
            return true;
        }
    return false;
}

QStringView ColorVisionTitle(TColorVision Vision)
{
    switch (Vision) {
    case TColorVision::Normal:
        return u"Normal vision";
    case TColorVision::Protanopia:
        return u"Protanopia";
    case TColorVision::Deuteranopia:
        return u"Deuteranopia";
    case TColorVision::Tritanopia:
        return u"Tritanopia";
    case TColorVision::Achromatopsia:
        return u"Achromatopsia";
    }
    return u"";
}
