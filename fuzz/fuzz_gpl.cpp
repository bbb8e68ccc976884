// Arbitrary bytes as a GIMP palette: read, written and read again to the same
// palette; the content detection loads the same as the reader alone.
#include "PaletteChecks.h"
#include "palette/GplPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // Most inputs should reach the rows, not fail on the header.
    const QByteArray Bytes = "GIMP Palette\n" + FuzzBytes(Data, Size).toByteArray();
    for (QByteArrayView Input : {FuzzBytes(Data, Size), QByteArrayView(Bytes)}) {
        TColorPalette Palette;
        const bool Read = LoadGplPalette(Input, Palette);
        if (!Read) {
            Check(Palette.ColorGroupCount() == 0);
        } else {
            Check(Palette.ColorGroupCount() == 1);
            TColorPalette Reloaded;
            Check(LoadGplPalette(GplPaletteBytes(Palette), Reloaded));
            Check(Reloaded.PaletteName() == Palette.PaletteName() && Reloaded.Comment() == Palette.Comment());
            Check(FlatColors(Reloaded) == FlatColors(Palette));
        }
        TColorPalette Detected;
        const bool Loaded = Detected.TryLoadFromBytes(Input);
        CheckLoad(Detected, Loaded, Detected.PaletteDataType());
        if (Loaded && Detected.PaletteDataType() == pdtGpl)
            Check(Read && FlatColors(Detected) == FlatColors(Palette) &&
                  Detected.Comment() == Palette.Comment());
    }
    return 0;
}
