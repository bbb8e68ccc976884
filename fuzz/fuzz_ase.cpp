// Arbitrary bytes as an Adobe Swatch Exchange file: read, written and read again
// to the same colours and names; the content detection loads the same.
#include "PaletteChecks.h"
#include "palette/AsePalette.h"

namespace {

QStringList NamedGroups(const TColorPalette &Palette)
{
    QStringList Names;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G)
        if (!Palette.GetColorGroup(G).GroupName().isEmpty())
            Names << Palette.GetColorGroup(G).GroupName();
    return Names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // Most inputs should reach the blocks, not fail on the header: unless the input
    // has a signature, an odd first byte is replaced by a header of version 1.0.
    QByteArray Input = FuzzBytes(Data, Size).toByteArray();
    if (Size > 0 && Data[0] & 1 && !Input.startsWith("ASEF"))
        Input = QByteArray("ASEF\0\1\0\0", 8) + Input.sliced(1);
    TColorPalette Palette;
    int Dropped = -1;
    const bool Read = LoadAsePalette(Input, Palette, Dropped);
    Check(Dropped >= 0);
    if (!Read) {
        Check(Palette.ColorGroupCount() == 0 && Dropped == 0);
    } else {
        TColorPalette Reloaded;
        int Again = -1;
        Check(LoadAsePalette(AsePaletteBytes(Palette), Reloaded, Again));
        Check(Again == 0);
        Check(FlatColors(Reloaded) == FlatColors(Palette));
        Check(NamedGroups(Reloaded) == NamedGroups(Palette));
    }
    TColorPalette Detected;
    const bool Loaded = Detected.TryLoadFromBytes(Input);
    CheckLoad(Detected, Loaded, Detected.PaletteDataType());
    if (IsAsePalette(Input)) {
        Check(Loaded == Read);
        if (Loaded)
            Check(Detected.PaletteDataType() == pdtAse && Detected.DroppedColorCount() == Dropped &&
                  FlatColors(Detected) == FlatColors(Palette));
    }
    return 0;
}
