/*
 * Reads and writes ASEF swatch files, a big-endian header followed by a counted list of blocks.
 * When loading, ReadBlocks cuts each block out as a reader of its own and hands it to ReadName and
 * ReadSwatchColor; a read past the end makes the whole load fail. RGB, CMYK, grey and Lab values
 * all end up as RGB colours. Saving builds the blocks with the Append functions and writes RGB
 * only, so the other models do not survive a round trip.
 */
#include "palette/AsePalette.h"

#include "color/ColorSpaces.h"
#include "palette/ColorPalette.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr QByteArrayView Signature = "ASEF";
constexpr std::uint16_t GroupStart = 0xC001;
constexpr std::uint16_t GroupEnd = 0xC002;
constexpr std::uint16_t ColorEntry = 0x0001;
constexpr std::uint16_t NormalColor = 2;
constexpr int MaxNameUnits = 0xFFFE; // the count includes the terminating NUL

// Reads big-endian values from a byte range; every read checks what is left first.
class TBigEndianReader {
public:
    explicit TBigEndianReader(QByteArrayView Bytes)
        : FPos(reinterpret_cast<const std::uint8_t *>(Bytes.data())), FEnd(FPos + Bytes.size())
    {
    }

    std::size_t Left() const { return static_cast<std::size_t>(FEnd - FPos); }

    bool U16(std::uint16_t &Value)
    {
        if (Left() < 2)
            return false;
        Value = static_cast<std::uint16_t>(FPos[0] << 8 | FPos[1]);
        FPos += 2;
        return true;
    }

    bool U32(std::uint32_t &Value)
    {
        if (Left() < 4)
            return false;
        Value = std::uint32_t(FPos[0]) << 24 | std::uint32_t(FPos[1]) << 16 | std::uint32_t(FPos[2]) << 8 |
                std::uint32_t(FPos[3]);
        FPos += 4;
        return true;
    }

    bool F32(float &Value)
    {
        std::uint32_t Bits = 0;
        if (!U32(Bits))
            return false;
        Value = std::bit_cast<float>(Bits);
        return true;
    }

    /// The next Size bytes as a reader of their own.
    bool Sub(std::size_t Size, TBigEndianReader &Part)
    {
        if (Left() < Size)
            return false;
        Part = TBigEndianReader(FPos, FPos + Size);
        // Moving past the whole part at once means that bytes its reader leaves over, such as the
        // colour type at the end of a colour block, do not disturb the next block.
        FPos += Size;
        return true;
    }

private:
    TBigEndianReader(const std::uint8_t *Pos, const std::uint8_t *End) : FPos(Pos), FEnd(End) {}

    const std::uint8_t *FPos;
    const std::uint8_t *FEnd;
};

// A 16-bit unit count, then UTF-16 units; the terminating NUL removed, unpaired surrogates as U+FFFD.
bool ReadName(TBigEndianReader &Body, QString &Name)
{
    std::uint16_t Units = 0;
    // The count is checked against the bytes left before the name is resized, so the reads in the
    // loop cannot fail. Count 4 with R, e, d, NUL gives "Red"; count 0 gives an empty name.
    if (!Body.U16(Units) || Body.Left() / 2 < Units)
        return false;
    Name.resize(Units);
    for (std::uint16_t I = 0; I < Units; ++I) {
        std::uint16_t Unit = 0;
        Body.U16(Unit);
        Name[I] = QChar(Unit);
    }
    if (!Name.isEmpty() && Name.back() == QChar(0))
        Name.chop(1);
    for (qsizetype I = 0; I < Name.size(); ++I) {
        const QChar C = Name[I];
        if (C.isHighSurrogate() && I + 1 < Name.size() && Name[I + 1].isLowSurrogate())
            ++I;
        else if (C.isSurrogate())
            Name[I] = QChar::ReplacementCharacter;
    }
    return true;
}

double Clamped(float Value, double Min, double Max)
{
    // std::clamp passes NaN through, and it has no meaningful rounding to an int; 0 lies within
    // each range used here.
    if (std::isnan(Value))
        return 0;
    return std::clamp(static_cast<double>(Value), Min, Max);
}

int Channel(double Fraction)
{
    return RoundHalfEven(std::clamp(Fraction, 0.0, 1.0) * 255);
}

// The inverse of the Lab companding function f.
double LabInverse(double T)
{
    constexpr double Delta = 6.0 / 29;
    // The cube and the straight line meet at Delta, where both give Delta cubed, so there is no
    // jump. At 4/29, the value for L = 0, the line gives 0.
    return T > Delta ? T * T * T : 3 * Delta * Delta * (T - 4.0 / 29);
}

// CIE Lab (D50) -> XYZ -> Bradford to D65 -> linear sRGB -> sRGB.
TColor LabToColor(double L, double A, double B)
{
    // White shows the path: L = 100 with A = B = 0 makes all three f values 1, so XYZ is 0.96422,
    // 1, 0.82521, then about 0.9505, 1, 1.0888 after the change to D65, and each linear channel
    // comes to about 1, that is 255.
    const double Fy = (L + 16) / 116;
    const double Fx = Fy + A / 500;
    const double Fz = Fy - B / 200;
    const double X50 = 0.96422 * LabInverse(Fx);
    const double Y50 = LabInverse(Fy);
    const double Z50 = 0.82521 * LabInverse(Fz);
    const double X = 0.9555766 * X50 - 0.0230393 * Y50 + 0.0631636 * Z50;
    const double Y = -0.0282895 * X50 + 1.0099416 * Y50 + 0.0210077 * Z50;
    const double Z = 0.0122982 * X50 - 0.0204830 * Y50 + 1.3299098 * Z50;
    auto Encode = [](double Linear) {
        // Negative values, which colours outside sRGB produce, take the linear branch; pow would
        // turn them into NaN.
        return Linear <= 0.0031308 ? 12.92 * Linear : 1.055 * std::pow(Linear, 1 / 2.4) - 0.055;
    };
    return RgbToColor(Channel(Encode(3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z)),
                      Channel(Encode(-0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z)),
                      Channel(Encode(0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z)));
}

// Dropped is a block in an unknown colour model, which is skipped and counted; Broken ends the
// load.
enum class TSwatch { Read, Dropped, Broken };

// The colour model and values of a colour block.
TSwatch ReadSwatchColor(TBigEndianReader &Body, TColor &Color)
{
    TBigEndianReader ModelBytes(QByteArrayView{});
    if (!Body.Sub(4, ModelBytes))
        return TSwatch::Broken;
    std::uint32_t Model = 0;
    ModelBytes.U32(Model);
    // Packs four letters in the order U32 reads them, so "RGB " is 0x52474220; shorter names need
    // their padding space.
    auto Is = [Model](const char(&Name)[5]) {
        return Model ==
               (std::uint32_t(std::uint8_t(Name[0])) << 24 | std::uint32_t(std::uint8_t(Name[1])) << 16 |
                std::uint32_t(std::uint8_t(Name[2])) << 8 | std::uint32_t(std::uint8_t(Name[3])));
    };
    int Count = 0;
    if (Is("RGB "))
        Count = 3;
    else if (Is("CMYK"))
        Count = 4;
    else if (Is("Gray"))
        Count = 1;
    else if (Is("LAB "))
        Count = 3;
    else
        return TSwatch::Dropped;
    float V[4] = {};
    for (int I = 0; I < Count; ++I)
        if (!Body.F32(V[I]))
            return TSwatch::Broken;
    if (Count == 4) {
        Color =
            CmykToColor({Clamped(V[0], 0, 1), Clamped(V[1], 0, 1), Clamped(V[2], 0, 1), Clamped(V[3], 0, 1)});
    } else if (Count == 1) {
        const int Gray = Channel(Clamped(V[0], 0, 1));
        Color = RgbToColor(Gray, Gray, Gray);
    } else if (Is("RGB ")) {
        Color = RgbToColor(Channel(Clamped(V[0], 0, 1)), Channel(Clamped(V[1], 0, 1)),
                           Channel(Clamped(V[2], 0, 1)));
    } else {
        // Lightness is stored as a fraction, 0.5 for L = 50, while a and b are stored at full
        // scale.
        Color = LabToColor(Clamped(V[0], 0, 1) * 100, Clamped(V[1], -128, 127), Clamped(V[2], -128, 127));
    }
    return TSwatch::Read;
}

bool ReadBlocks(TBigEndianReader &File, TColorPalette &Palette, int &Dropped)
{
    std::uint32_t Blocks = 0;
    if (!File.U32(Blocks))
        return false;
    TColorGroup *Group = nullptr; // where colours go now
    bool InGroup = false;
    // Each block takes at least 6 bytes, so a count that is too high ends in a failed read, not in
    // a long loop. Blocks of other types are passed over.
    for (std::uint32_t N = 0; N < Blocks; ++N) {
        std::uint16_t Type = 0;
        std::uint32_t Length = 0;
        TBigEndianReader Body(QByteArrayView{});
        if (!File.U16(Type) || !File.U32(Length) || !File.Sub(Length, Body))
            return false;
        if (Type == GroupStart) {
            QString Name;
            if (!ReadName(Body, Name))
                return false;
            Group = &Palette.AddGroup(Name);
            InGroup = true;
        } else if (Type == GroupEnd) {
            // An end without a start leaves the current unnamed group open. A matching end closes
            // the group, and the next loose colour starts a new unnamed one.
            if (InGroup)
                Group = nullptr;
            InGroup = false;
        } else if (Type == ColorEntry) {
            QString Name;
            TColor Color = clBlack;
            if (!ReadName(Body, Name))
                return false;
            const TSwatch Swatch = ReadSwatchColor(Body, Color);
            if (Swatch == TSwatch::Broken)
                return false;
            if (Swatch == TSwatch::Dropped) {
                ++Dropped;
                continue;
            }
            if (!Group)
                Group = &Palette.AddGroup(QString());
            Group->AddColor(Color, Name);
        }
    }
    return true;
}

void AppendU16(QByteArray &Out, std::uint32_t Value)
{
    Out += char(Value >> 8 & 0xFF);
    Out += char(Value & 0xFF);
}

void AppendU32(QByteArray &Out, std::uint32_t Value)
{
    AppendU16(Out, Value >> 16);
    AppendU16(Out, Value & 0xFFFF);
}

// The unit count with the NUL, the units, the NUL.
QByteArray NameBytes(const QString &Name)
{
    qsizetype Units = std::min<qsizetype>(Name.size(), MaxNameUnits);
    // A cut between the halves of a surrogate pair would leave an unpaired one, so it moves back
    // by one unit.
    if (Units < Name.size() && Name[Units - 1].isHighSurrogate())
        --Units;
    QByteArray Out;
    AppendU16(Out, static_cast<std::uint32_t>(Units + 1));
    for (qsizetype I = 0; I < Units; ++I)
        AppendU16(Out, Name[I].unicode());
    AppendU16(Out, 0);
    return Out;
}

void AppendBlock(QByteArray &Out, std::uint16_t Type, const QByteArray &Body)
{
    AppendU16(Out, Type);
    // The length covers the body only, not the 6 bytes before it. A colour called "Red" has 10
    // bytes of name, 4 of model, 12 of values and 2 of type: 28.
    AppendU32(Out, static_cast<std::uint32_t>(Body.size()));
    Out += Body;
}

} // namespace

bool IsAsePalette(QByteArrayView Bytes)
{
    return Bytes.size() >= 8 && Bytes.startsWith(Signature) && Bytes[4] == 0 && Bytes[5] == 1;
}

bool LoadAsePalette(QByteArrayView Bytes, TColorPalette &Palette, int &Dropped)
{
    Palette.Clear();
    Dropped = 0;
    if (!IsAsePalette(Bytes))
        return false;
    TBigEndianReader File(Bytes.sliced(8));
    if (!ReadBlocks(File, Palette, Dropped)) {
        // Groups read before the failure are already in the palette and have to go again.
        Palette.Clear();
        Dropped = 0;
        return false;
    }
    return true;
}

QByteArray AsePaletteBytes(const TColorPalette &Palette)
{
    // The blocks are gathered apart because their number, known only at the end, stands before
    // them in the file.
    QByteArray Blocks;
    std::uint32_t Count = 0;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        const bool Named = !Group.GroupName().isEmpty();
        if (Named) {
            AppendBlock(Blocks, GroupStart, NameBytes(Group.GroupName()));
            ++Count;
        }
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            if (Item.Color == clNone)
                continue;
            QByteArray Body = NameBytes(Item.Name) + "RGB ";
            const TRgbChannels Rgb = GetRgbChannels(Item.Color);
            // Channel brings the same number back on loading: 51 is written as 0.2, and 0.2 * 255
            // rounds to 51.
            for (std::uint8_t Channel : {Rgb.R, Rgb.G, Rgb.B})
                AppendU32(Body, std::bit_cast<std::uint32_t>(static_cast<float>(Channel / 255.0)));
            AppendU16(Body, NormalColor);
            AppendBlock(Blocks, ColorEntry, Body);
            ++Count;
        }
        if (Named) {
            AppendBlock(Blocks, GroupEnd, QByteArray());
            ++Count;
        }
    }
    QByteArray Out = Signature.toByteArray();
    AppendU16(Out, 1);
    AppendU16(Out, 0);
    AppendU32(Out, Count);
    return Out + Blocks;
}
