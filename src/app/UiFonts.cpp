/*
 * Turns the font faces named by the design into fonts that can be drawn on this system. A face is
 * looked up in a table that says whether it is fixed-pitch and how far to scale it; the first
 * answer picks one of two installed families, the second adjusts the size. The families are chosen
 * once and kept for the run, and UiFont and UiFontPixels combine all of this with the styles.
 */
#include "app/UiFonts.h"

#include <QFontDatabase>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TFaceScale {
    QStringView Face;
    bool Mono;
    qreal Scale; // size of the stand-in relative to the design size
};

// DejaVu Sans runs as wide as Verdana; Segoe UI and Tahoma are narrower, so
// their stand-in is set smaller. DejaVu Sans Mono has Lucida Console's advance.
constexpr std::array<TFaceScale, 7> FaceScales = {{
    {u"Segoe UI", false, 0.9375},
    {u"Tahoma", false, 0.9375},
    {u"Verdana", false, 1.0},
    {u"Lucida Console", true, 1.0},
    {u"Courier New", true, 1.0},
    {u"Consolas", true, 1.0},
    {u"PT Mono", true, 1.0},
}};

// Compares without regard to letter case and returns null for a face outside the table; FaceOf
// turns that null into UnknownFace.
const TFaceScale *FindFace(QStringView DesignFace)
{
    for (const TFaceScale &face : FaceScales)
        if (face.Face.compare(DesignFace, Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

// Unknown faces are drawn in the sans family at their own size.
constexpr TFaceScale UnknownFace{u"", false, 1.0};

const TFaceScale &FaceOf(QStringView DesignFace)
{
    const TFaceScale *face = FindFace(DesignFace);
    return face ? *face : UnknownFace;
}

} // namespace

TUiFontFamilies ChooseUiFontFamilies(const std::function<bool(const QString &)> &IsInstalled)
{
    static const std::array<QString, 3> sansCandidates = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")};
    static const std::array<QString, 3> monoCandidates = {QStringLiteral("DejaVu Sans Mono"),
                                                          QStringLiteral("Liberation Mono"),
                                                          QStringLiteral("Noto Sans Mono")};
    // The order of the candidates is the order of preference; an empty result sends the caller to
    // the system font.
    const auto first = [&IsInstalled](const auto &Candidates) -> QString {
        for (const QString &family : Candidates)
            if (IsInstalled(family))
                return family;
        return {};
    };
    TUiFontFamilies families{first(sansCandidates), first(monoCandidates)};
    if (families.Sans.isEmpty())
        families.Sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (families.Mono.isEmpty())
        families.Mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return families;
}

bool IsFontFamilyInstalled(const QString &Family)
{
    // One enumeration of the installed families: QFontDatabase::hasFamily resolves
    // aliases through fontconfig on every call, which costs more than the whole list.
    static const QSet<QString> installed = [] {
        // Names are case-folded here and again in the lookup; both sides must fold alike or
        // installed families would be missed.
        QSet<QString> names;
        for (const QString &name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    return installed.contains(Family.toCaseFolded());
}

const TUiFontFamilies &UiFontFamilies()
{
    // The first call fixes the choice, so it has to come after the application object exists,
    // which QFontDatabase needs. Fonts installed later are not noticed.
    static const TUiFontFamilies families = ChooseUiFontFamilies(IsFontFamilyInstalled);
    return families;
}

bool IsMonoDesignFace(QStringView DesignFace)
{
    return FaceOf(DesignFace).Mono;
}

QString UiFontFamily(QStringView DesignFace)
{
    const TUiFontFamilies &families = UiFontFamilies();
    return FaceOf(DesignFace).Mono ? families.Mono : families.Sans;
}

qreal UiPointSize(QStringView DesignFace, qreal DesignSize)
{
    // The fraction is kept: 9 points of Tahoma become 8.4375.
    return DesignSize * FaceOf(DesignFace).Scale;
}

void ApplyFontStyles(QFont &Font, TFontStyles Styles)
{
    // Each style is set on or off, so styles the font had before do not survive.
    Font.setBold(Styles.testFlag(fsBold));
    Font.setItalic(Styles.testFlag(fsItalic));
    Font.setUnderline(Styles.testFlag(fsUnderline));
    Font.setStrikeOut(Styles.testFlag(fsStrikeOut));
}

QFont UiFont(QStringView DesignFace, qreal DesignSize, TFontStyles Styles)
{
    QFont font(UiFontFamily(DesignFace));
    font.setPointSizeF(UiPointSize(DesignFace, DesignSize));
    ApplyFontStyles(font, Styles);
    return font;
}

QFont UiFontPixels(QStringView DesignFace, int DesignPixels, TFontStyles Styles)
{
    QFont font(UiFontFamily(DesignFace));
    // Pixel sizes are whole and must be above zero: 8 pixels of Segoe UI give 7.5, rounded to 8,
    // and a result of 0 is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(DesignPixels * FaceOf(DesignFace).Scale))));
    ApplyFontStyles(font, Styles);
    return font;
}

// Returns the design face's name, not the family that stands for it. The last resort is returned
// without asking IsInstalled.
TMonoFont ChooseMonoFont(const std::function<bool(const QString &)> &IsInstalled)
{
    static const std::array<TMonoFont, 3> candidates = {{
        {QStringLiteral("PT Mono"), 9},
        {QStringLiteral("Lucida Console"), 9},
        {QStringLiteral("Consolas"), 10},
    }};
    for (const TMonoFont &font : candidates)
        if (IsInstalled(font.Name))
            return font;
    return {QStringLiteral("Courier New"), 9};
}
