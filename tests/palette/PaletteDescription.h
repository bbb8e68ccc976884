#pragma once

#include "TestFiles.h"
#include "palette/ColorPalette.h"

#include <QString>
#include <QStringList>

// A one-line summary of a palette's content for comparisons in tests:
// "app=Name/Version info=Author/Name/Comment groups=[Group1: 0000FF Red, ...][...]".
// Colours are the raw TColor value in hex ($00BBGGRR without the "$00").
inline QString DescribePalette(const TColorPalette &Palette)
{
    QString text = QStringLiteral("app=%1/%2 info=%3/%4/%5 groups=")
                       .arg(Palette.AppName(), Palette.AppVersion(), Palette.Author(), Palette.PaletteName(),
                            Palette.Comment());
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        QStringList items;
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            items << QStringLiteral("%1 %2")
                         .arg(static_cast<quint32>(item.Color), 6, 16, QChar(u'0'))
                         .arg(item.Name);
        }
        text += QStringLiteral("[%1: %2]").arg(group.GroupName(), items.join(u", "));
    }
    return text;
}

// The palette of the file examples: "Web basics", comment "Two colors", one
// group "Group1" with red and green, as the main window fills it.
inline void FillWebBasics(TColorPalette &Palette)
{
    Palette.Clear();
    Palette.SetPaletteName(QStringLiteral("Web basics"));
    Palette.SetAuthor(QString());
    Palette.SetComment(QStringLiteral("Two colors"));
    Palette.SetAppName(QStringLiteral("Hueset"));
    Palette.SetAppVersion(QStringLiteral("1.0 BETA 2"));
    TColorGroup &group = Palette.AddGroup(QStringLiteral("Group1"));
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(0x008000, QStringLiteral("Green"));
}

// DescribePalette with the format the palette was loaded from and its format version.
inline QString StateOf(const TColorPalette &Palette)
{
    return QStringLiteral("%1 type=%2 version=%3")
        .arg(DescribePalette(Palette))
        .arg(int(Palette.PaletteDataType()))
        .arg(Palette.FormatVersion());
}

// The state of a new, a cleared and a failed palette: no texts, no groups, pdtUnknown, "1.0".
inline const QString EmptyState = QStringLiteral("app=/ info=// groups= type=0 version=1.0");

// Loads Bytes into Palette after giving it a group "old", so that a failed load
// shows whether it leaves the palette empty.
inline bool TryLoadOverAGroup(TColorPalette &Palette, const QByteArray &Bytes)
{
    Palette.AddGroup(QStringLiteral("old"));
    return Palette.TryLoadFromBytes(Bytes);
}
