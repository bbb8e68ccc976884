// The print CMYK profile reader on arbitrary bytes: a profile is either refused with the
// project's error, whose message names the file, or converts colours into CMYK fractions
// 0..1 and back into colours, and reads its own CMYK text back.

#include "color/IccCmyk.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

bool IsFraction(double Value)
{
    return std::isfinite(Value) && Value >= 0 && Value <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const QString name = QStringLiteral("fuzz.icc");
    try {
        const TIccCmyk profile = TIccCmyk::FromBytes(bytes, name);
        Check(!profile.Name().isEmpty());
        for (const TColor color : {TColor(0x000000), TColor(0xFFFFFF), TColor(0x3366CC), TColor(0x00FF80)}) {
            const TCmykValues cmyk = profile.ToCmyk(color);
            Check(IsFraction(cmyk.C) && IsFraction(cmyk.M) && IsFraction(cmyk.Y) && IsFraction(cmyk.K));
            Check((static_cast<std::uint32_t>(profile.ToColor(cmyk)) & 0xFF000000u) == 0);
            TColor back = clNone;
            Check(profile.TryTextToColor(profile.Text(color), back));
        }
    } catch (const EProfileError &error) {
        Check(error.Message().contains(name));
    }
    return 0;
}
