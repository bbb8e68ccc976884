// Feeds arbitrary bytes to the palette file loader (content detection, JSON and
// INI readers) and checks that a failed load leaves the palette empty and that
// whatever loads survives a JSON round trip.
#include "palette/ColorPalette.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool SameContent(const TColorPalette &A, const TColorPalette &B)
{
    if (A.PaletteName() != B.PaletteName() || A.Author() != B.Author() || A.Comment() != B.Comment() ||
        A.AppName() != B.AppName() || A.AppVersion() != B.AppVersion() ||
        A.ColorGroupCount() != B.ColorGroupCount())
        return false;
    for (int G = 0; G < A.ColorGroupCount(); ++G) {
        const TColorGroup &GA = A.GetColorGroup(G);
        const TColorGroup &GB = B.GetColorGroup(G);
        if (GA.GroupName() != GB.GroupName())
            return false;
        // The HTML text keeps the low 24 bits and is empty for clNone, which does not reload.
        int J = 0;
        for (int I = 0; I < GA.Count(); ++I) {
            const TColorItem Item = GA.GetColorItem(I);
            if (Item.Color == clNone)
                continue;
            if (J == GB.Count() || !(GB.GetColorItem(J++) == TColorItem{Item.Color & 0xFFFFFF, Item.Name}))
                return false;
        }
        if (J != GB.Count())
            return false;
    }
    return true;
}

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    TColorPalette Palette;
    const bool Loaded = Palette.TryLoadFromBytes(QByteArrayView(Data, static_cast<qsizetype>(Size)));
    if (!Loaded) {
        Check(Palette.PaletteDataType() == pdtUnknown && Palette.ColorGroupCount() == 0);
        return 0;
    }
    Check(Palette.PaletteDataType() != pdtUnknown);
    for (bool Compact : {false, true}) {
        TColorPalette Reloaded;
        Check(Reloaded.TryLoadFromBytes(Palette.AsJsonStr(Compact)));
        Check(Reloaded.PaletteDataType() == pdtJson);
        Check(SameContent(Palette, Reloaded));
    }
    return 0;
}
