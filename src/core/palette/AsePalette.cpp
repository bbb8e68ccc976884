/*
 * Reads Adobe Swatch Exchange bytes into a TColorPalette and writes a palette back as such bytes.
 * LoadAsePalette checks the header and hands the rest to ReadBlocks, which cuts each block out as
 * a reader of its own and passes it to ReadName and then ReadSwatchColor, in the order the fields
 * are stored. A failed read travels up as false or TSwatch::Broken and empties the palette, while
 * an unknown colour model only raises the dropped count. AsePaletteBytes goes the other way: it
 * builds each body, frames it with AppendBlock and puts the header in front at the end.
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
// With the NUL this makes 65535, the largest count the 16-bit field can hold.
constexpr int MaxNameUnits = 0xFFFE; // the count includes the terminating NUL

// Reads big-endian values from a byte range; every read checks what is left first.
class TBigEndianReader {
public:
    // Keeps pointers into Bytes and copies nothing, so the bytes must outlive this reader and the
    // parts cut from it.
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
        // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a first byte
        // of 0x80 or more would be shifted into the sign bit.
        Value = std::uint32_t(FPos[0]) << 24 | std::uint32_t(FPos[1]) << 16 | std::uint32_t(FPos[2]) << 8 |
                std::uint32_t(FPos[3]);
        FPos += 4;
        return true;
    }

    // Reinterprets the 32 bits as an IEEE float, so 0x3F800000 gives 1.0. The result may be NaN or
    // infinite; Clamped deals with both.
    bool F32(float &Value)
    {
        std::uint32_t bits = 0;
        if (!U32(bits))
            return false;
        Value = std::bit_cast<float>(bits);
        return true;
    }

    /// The next Size bytes as a reader of their own.
    bool Sub(std::size_t Size, TBigEndianReader &Part)
    {
        if (Left() < Size)
            return false;
        Part = TBigEndianReader(FPos, FPos + Size);
        // Moves past the whole part at once, so whatever the part's user leaves unread is skipped.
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
    std::uint16_t units = 0;
    // Checked before the resize and the loop, so the reads below cannot run short: 3 units need 6
    // bytes, and with 5 left 5 / 2 = 2 is too few.
    if (!Body.U16(units) || Body.Left() / 2 < units)
        return false;
    Name.resize(units);
    for (std::uint16_t i = 0; i < units; ++i) {
        std::uint16_t unit = 0;
        Body.U16(unit);
        Name[i] = QChar(unit);
    }
    if (!Name.isEmpty() && Name.back() == QChar(0))
        Name.chop(1);
    // A high surrogate followed by a low one is stepped over as a pair; any surrogate met outside
    // such a pair is replaced in place, so the length does not change.
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const QChar c = Name[i];
        if (c.isHighSurrogate() && i + 1 < Name.size() && Name[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            Name[i] = QChar::ReplacementCharacter;
    }
    return true;
}

double Clamped(float Value, double Min, double Max)
{
    // std::clamp would let NaN through, as every comparison with it is false. 0 lies within each
    // range the callers pass.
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
    constexpr double delta = 6.0 / 29;
    return T > delta ? T * T * T : 3 * delta * delta * (T - 4.0 / 29);
}

// CIE Lab (D50) -> XYZ -> Bradford to D65 -> linear sRGB -> sRGB.
TColor LabToColor(double L, double A, double B)
{
    const double fy = (L + 16) / 116;
    const double fx = fy + A / 500;
    const double fz = fy - B / 200;
    const double x50 = 0.96422 * LabInverse(fx);
    const double y50 = LabInverse(fy);
    const double z50 = 0.82521 * LabInverse(fz);
    const double x = 0.9555766 * x50 - 0.0230393 * y50 + 0.0631636 * z50;
    const double y = -0.0282895 * x50 + 1.0099416 * y50 + 0.0210077 * z50;
    const double z = 0.0122982 * x50 - 0.0204830 * y50 + 1.3299098 * z50;
    // The linear branch also takes the negative values of colours outside sRGB, for which std::pow
    // would give NaN; Channel then clamps them to 0.
    auto encode = [](double Linear) {
        return Linear <= 0.0031308 ? 12.92 * Linear : 1.055 * std::pow(Linear, 1 / 2.4) - 0.055;
    };
    return RgbToColor(Channel(encode(3.2404542 * x - 1.5371385 * y - 0.4985314 * z)),
                      Channel(encode(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z)),
                      Channel(encode(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)));
}

// Dropped lets the load go on with the next block, Broken ends it.
enum class TSwatch { Read, Dropped, Broken };

// The colour model and values of a colour block.
TSwatch ReadSwatchColor(TBigEndianReader &Body, TColor &Color)
{
    TBigEndianReader modelBytes(QByteArrayView{});
    if (!Body.Sub(4, modelBytes))
        return TSwatch::Broken;
    std::uint32_t model = 0;
    modelBytes.U32(model);
    auto is = [model](const char(&Name)[5]) {
        return model ==
               (std::uint32_t(std::uint8_t(Name[0])) << 24 | std::uint32_t(std::uint8_t(Name[1])) << 16 |
                std::uint32_t(std::uint8_t(Name[2])) << 8 | std::uint32_t(std::uint8_t(Name[3])));
    };
    // Says how many floats follow the model. An unknown model leaves before any value is read,
    // since its number of values is not known.
    int count = 0;
    if (is("RGB "))
        count = 3;
    else if (is("CMYK"))
        count = 4;
    else if (is("Gray"))
        count = 1;
    else if (is("LAB "))
        count = 3;
    else
        return TSwatch::Dropped;
    float v[4] = {};
    for (int i = 0; i < count; ++i)
        if (!Body.F32(v[i]))
            return TSwatch::Broken;
    // The counts 4 and 1 each belong to one model, but 3 is shared by RGB and LAB, so these two
    // are told apart by name.
    if (count == 4) {
        Color =
            CmykToColor({Clamped(v[0], 0, 1), Clamped(v[1], 0, 1), Clamped(v[2], 0, 1), Clamped(v[3], 0, 1)});
    } else if (count == 1) {
        const int gray = Channel(Clamped(v[0], 0, 1));
        Color = RgbToColor(gray, gray, gray);
    } else if (is("RGB ")) {
        Color = RgbToColor(Channel(Clamped(v[0], 0, 1)), Channel(Clamped(v[1], 0, 1)),
                           Channel(Clamped(v[2], 0, 1)));
    } else {
        Color = LabToColor(Clamped(v[0], 0, 1) * 100, Clamped(v[1], -128, 127), Clamped(v[2], -128, 127));
    }
    return TSwatch::Read;
}

bool ReadBlocks(TBigEndianReader &File, TColorPalette &Palette, int &Dropped)
{
    std::uint32_t blocks = 0;
    if (!File.U32(blocks))
        return false;
    // The pointer stays valid while more groups are added, because the palette holds each group in
    // its own allocation.
    TColorGroup *group = nullptr; // where colours go now
    bool inGroup = false;
    // A count far too high does no harm by itself: each round takes at least the 6 bytes of type
    // and length, or fails.
    for (std::uint32_t n = 0; n < blocks; ++n) {
        std::uint16_t type = 0;
        std::uint32_t length = 0;
        TBigEndianReader body(QByteArrayView{});
        if (!File.U16(type) || !File.U32(length) || !File.Sub(length, body))
            return false;
        if (type == GroupStart) {
            QString name;
            if (!ReadName(body, name))
                return false;
            group = &Palette.AddGroup(name);
            inGroup = true;
        } else if (type == GroupEnd) {
            // Only the end of an opened group detaches the target. After a stray end, colours keep
            // going into the unnamed group already in use.
            if (inGroup)
                group = nullptr;
            inGroup = false;
        } else if (type == ColorEntry) {
            QString name;
            TColor color = clBlack;
            if (!ReadName(body, name))
                return false;
            const TSwatch swatch = ReadSwatchColor(body, color);
            if (swatch == TSwatch::Broken)
                return false;
            if (swatch == TSwatch::Dropped) {
                ++Dropped;
                // Leaves before a group is made, so a dropped colour outside a group does not
                // create an empty one.
                continue;
            }
            if (!group)
                group = &Palette.AddGroup(QString());
            group->AddColor(color, name);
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
    qsizetype units = std::min<qsizetype>(Name.size(), MaxNameUnits);
    // When the cut would split a surrogate pair, its first half goes too. units - 1 is a valid
    // index here, as a cut name has 65534 units at this point.
    if (units < Name.size() && Name[units - 1].isHighSurrogate())
        --units;
    QByteArray out;
    // "AB" is written as 00 03, 00 41, 00 42, 00 00; an empty name as count 1 and the NUL.
    AppendU16(out, static_cast<std::uint32_t>(units + 1));
    for (qsizetype i = 0; i < units; ++i)
        AppendU16(out, Name[i].unicode());
    AppendU16(out, 0);
    return out;
}

void AppendBlock(QByteArray &Out, std::uint16_t Type, const QByteArray &Body)
{
    AppendU16(Out, Type);
    // The length covers the body only, not the 6 bytes of type and length, as ReadBlocks expects.
    AppendU32(Out, static_cast<std::uint32_t>(Body.size()));
    Out += Body;
}

} // namespace

bool IsAsePalette(QByteArrayView Bytes)
{
    // The size test comes first because the indexing relies on it. Only the major version is
    // compared; the minor one in bytes 6 and 7 may be anything.
    return Bytes.size() >= 8 && Bytes.startsWith(Signature) && Bytes[4] == 0 && Bytes[5] == 1;
}

bool LoadAsePalette(QByteArrayView Bytes, TColorPalette &Palette, int &Dropped)
{
    Palette.Clear();
    Dropped = 0;
    if (!IsAsePalette(Bytes))
        return false;
    TBigEndianReader file(Bytes.sliced(8));
    // A failure can come after some groups were added, hence the second Clear.
    if (!ReadBlocks(file, Palette, Dropped)) {
        Palette.Clear();
        Dropped = 0;
        return false;
    }
    return true;
}

QByteArray AsePaletteBytes(const TColorPalette &Palette)
{
    // Collected apart from the header, since the block count stands before the blocks but is known
    // only after the loop.
    QByteArray blocks;
    std::uint32_t count = 0;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        // Unnamed groups write no group blocks, so two of them in a row come back as one when the
        // file is read.
        const bool named = !group.GroupName().isEmpty();
        if (named) {
            AppendBlock(blocks, GroupStart, NameBytes(group.GroupName()));
            ++count;
        }
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            if (item.Color == clNone)
                continue;
            QByteArray body = NameBytes(item.Name) + "RGB ";
            const TRgbChannels rgb = GetRgbChannels(item.Color);
            // A channel survives the round trip: 51 is stored as 0.2, and reading multiplies by
            // 255 and rounds to 51 again.
            for (std::uint8_t channel : {rgb.R, rgb.G, rgb.B})
                AppendU32(body, std::bit_cast<std::uint32_t>(static_cast<float>(channel / 255.0)));
            AppendU16(body, NormalColor);
            AppendBlock(blocks, ColorEntry, body);
            ++count;
        }
        if (named) {
            AppendBlock(blocks, GroupEnd, QByteArray());
            ++count;
        }
    }
    QByteArray out = Signature.toByteArray();
    AppendU16(out, 1);
    AppendU16(out, 0);
    AppendU32(out, count);
    return out + blocks;
}
