#pragma once

// What the fuzz targets of the palette readers check on every input.
#include "palette/ColorPalette.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

inline void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

inline QByteArrayView FuzzBytes(const std::uint8_t *Data, std::size_t Size)
{
    return QByteArrayView(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
}

/// Every colour of every group in order, as "colour name".
inline QStringList FlatColors(const TColorPalette &Palette)
{
    QStringList Result;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            Result << QString::number(Item.Color, 16) + u' ' + Item.Name;
        }
    }
    return Result;
}

/// A failed load leaves the palette empty; a successful one has the expected type.
inline void CheckLoad(const TColorPalette &Palette, bool Loaded, TPaletteDataType Type)
{
    if (!Loaded)
        Check(Palette.ColorGroupCount() == 0 && Palette.PaletteDataType() == pdtUnknown &&
              Palette.PaletteName().isEmpty() && Palette.DroppedColorCount() == 0);
    else
        Check(Palette.PaletteDataType() == Type);
}
