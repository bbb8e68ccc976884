// Arbitrary bytes as a hex colour list: read, written and read again to the same
// colours; the content detection loads the same; the CSS writer gives unique names.
#include "PaletteChecks.h"
#include "palette/CssPalette.h"
#include "palette/HexPalette.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArrayView Input = FuzzBytes(Data, Size);
    TColorPalette Palette;
    const bool Read = LoadHexPalette(Input, Palette);
    if (!Read) {
        Check(Palette.ColorGroupCount() == 0);
    } else {
        Check(Palette.ColorGroupCount() == 1 && Palette.AllColorCount() > 0);
        TColorPalette Reloaded;
        Check(LoadHexPalette(HexPaletteBytes(Palette), Reloaded));
        Check(FlatColors(Reloaded) == FlatColors(Palette));
    }
    TColorPalette Detected;
    const bool Loaded = Detected.TryLoadFromBytes(Input);
    CheckLoad(Detected, Loaded, Detected.PaletteDataType());
    if (Loaded && Detected.PaletteDataType() == pdtHex)
        Check(Read && FlatColors(Detected) == FlatColors(Palette));

    // The input's text as colour names: the CSS properties stay unique and valid.
    TColorPalette Named;
    TColorGroup &Group = Named.AddGroup(QString());
    for (const QByteArray &Line : Input.toByteArray().split('\n'))
        Group.AddColor(clRed, QString::fromUtf8(Line));
    const std::vector<QString> Names = CssPropertyNames(Named);
    Check(Names.size() == static_cast<std::size_t>(Group.Count()));
    QSet<QString> Seen;
    for (const QString &Name : Names) {
        Check(Name.startsWith(u"--") && Name.size() > 2 && !Seen.contains(Name));
        for (QChar C : Name)
            Check(C == u'-' || C == u'_' || (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9') ||
                  C.unicode() >= 0x80);
        Seen.insert(Name);
    }
    return 0;
}
