/*
 * Loads a CMYK profile through LittleCMS and converts colours between sRGB and CMYK with two
 * transforms built once at load time. FromBytes checks the header itself before the library sees
 * the data, then creates a context whose allocations are counted and whose error reports are kept
 * for the exception messages. The context, its log and the transforms live together in TImpl, and
 * the conversion methods only use what loading prepared.
 */
#include "color/IccCmyk.h"

#include "color/ColorNotations.h"
#include "storage/FileIo.h"

#include <QFileInfo>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// The fixed part of an ICC profile before its tag table.
constexpr qsizetype HeaderSize = 128;

struct TContextDeleter {
    void operator()(cmsContext Context) const { cmsDeleteContext(Context); }
};
struct TProfileDeleter {
    void operator()(void *Profile) const { cmsCloseProfile(Profile); }
};
struct TTransformDeleter {
    void operator()(void *Transform) const { cmsDeleteTransform(Transform); }
};
using TContext = std::unique_ptr<std::remove_pointer_t<cmsContext>, TContextDeleter>;
using TProfile = std::unique_ptr<void, TProfileDeleter>;
using TTransform = std::unique_ptr<void, TTransformDeleter>;

// What a profile's context keeps: LittleCMS's last report, which becomes part of a message,
// and the memory it holds. A profile may declare tables of any size; past MaxLibraryMemory
// the library's allocations fail and the profile is refused like any damaged one.
constexpr std::size_t MaxLibraryMemory = std::size_t(256) * 1024 * 1024;

// The context keeps a pointer to this object as its user data, so it must stay at one address and
// outlive the context.
struct TLog {
    QString Last;
    std::size_t Allocated = 0;
};

void LogError(cmsContext Context, cmsUInt32Number /*Code*/, const char *Text)
{
    if (auto *log = static_cast<TLog *>(cmsGetContextUserData(Context)))
        log->Last = QString::fromUtf8(Text);
}

// Each block starts with its size and whether it was counted (the context makes a few blocks
// before its user data is set).
struct TBlockHeader {
    std::size_t Size;
    bool Counted;
};
// Rounds the header size up to a multiple of the strictest alignment, so the memory handed out
// behind it is aligned for any ordinary type; a 16-byte header with 16-byte alignment gives 31 /
// 16 * 16 = 16.
constexpr std::size_t BlockHeaderSize = (sizeof(TBlockHeader) + alignof(std::max_align_t) - 1) /
                                        alignof(std::max_align_t) * alignof(std::max_align_t);

void *BudgetMalloc(cmsContext Context, cmsUInt32Number Size)
{
    auto *log = static_cast<TLog *>(cmsGetContextUserData(Context));
    // Allocated never exceeds the limit, so the subtraction cannot wrap, whereas adding Size to it
    // first might. Only the requested bytes count, not the headers.
    if (log && Size > MaxLibraryMemory - log->Allocated)
        return nullptr;
    void *raw = std::malloc(BlockHeaderSize + Size);
    if (!raw)
        return nullptr;
    auto *header = static_cast<TBlockHeader *>(raw);
    header->Size = Size;
    header->Counted = log != nullptr;
    if (log)
        log->Allocated += Size;
    // The library sees only the address behind the header; BudgetFree and BudgetRealloc step back
    // by the same distance to find it.
    return static_cast<char *>(raw) + BlockHeaderSize;
}

void BudgetFree(cmsContext Context, void *Block)
{
    if (!Block)
        return;
    void *raw = static_cast<char *>(Block) - BlockHeaderSize;
    const auto *header = static_cast<const TBlockHeader *>(raw);
    // Only blocks that were added to the total are taken off it, and the minimum keeps the
    // unsigned total from wrapping below zero.
    if (header->Counted)
        if (auto *log = static_cast<TLog *>(cmsGetContextUserData(Context)))
            log->Allocated -= std::min(log->Allocated, header->Size);
    std::free(raw);
}

void *BudgetRealloc(cmsContext Context, void *Block, cmsUInt32Number Size)
{
    // The old and new blocks exist, and are counted, at the same time, so growing needs budget for
    // both. On failure the old block stays valid and untouched, as with realloc.
    void *grown = BudgetMalloc(Context, Size);
    if (!grown)
        return nullptr;
    if (Block) {
        const auto *header =
            reinterpret_cast<const TBlockHeader *>(static_cast<char *>(Block) - BlockHeaderSize);
        // Copies the smaller of the two sizes, since the block may also shrink.
        std::memcpy(grown, Block, std::min<std::size_t>(header->Size, Size));
        BudgetFree(Context, Block);
    }
    return grown;
}

// The three handlers left null are optional; LittleCMS fills in its own, which are built on the
// malloc given here and so stay within the budget.
cmsPluginMemHandler MemoryBudget = {
    {cmsPluginMagicNumber, LCMS_VERSION, cmsPluginMemHandlerSig, nullptr},
    BudgetMalloc,
    BudgetFree,
    BudgetRealloc,
    nullptr,
    nullptr,
    nullptr,
};

// The caller must make sure that four bytes exist at At. Reading them as unsigned keeps bytes from
// 0x80 up from being sign-extended into the higher ones.
quint32 BigEndian32(const QByteArray &Bytes, qsizetype At)
{
    const auto *p = reinterpret_cast<const unsigned char *>(Bytes.constData()) + At;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// The header's colour space is read as the number it is: a file may hold any value, which
// LittleCMS's enumeration type cannot carry.
constexpr qsizetype ColorSpaceOffset = 16;

QString ColorSpaceName(quint32 Code)
{
    const struct {
        cmsColorSpaceSignature Signature;
        const char *Name;
    } known[] = {{cmsSigRgbData, "RGB"},
                 {cmsSigGrayData, "Gray"},
                 {cmsSigLabData, "Lab"},
                 {cmsSigXYZData, "XYZ"},
                 {cmsSigCmyData, "CMY"}};
    for (const auto &entry : known)
        if (Code == static_cast<quint32>(entry.Signature))
            return QString::fromLatin1(entry.Name);
    // Other codes are spelled out from their four bytes, highest first, dropping spaces and
    // unprintable bytes: 0x48535620 becomes "HSV".
    const quint32 code = Code;
    QString name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        if (c >= 0x21 && c <= 0x7E)
            name += QLatin1Char(c);
    }
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

QString Description(cmsHPROFILE Profile)
{
    // With no buffer the call only reports the size in bytes, which the second call then fills.
    const cmsUInt32Number bytes = cmsGetProfileInfo(Profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (bytes < sizeof(wchar_t))
        return {};
    // One element more than reported, zeroed, so the text ends in a null whatever the library
    // writes: 40 bytes with a 4-byte wchar_t give 11 elements.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(Profile, cmsInfoDescription, "en", "US", text.data(), bytes);
    return QString::fromWCharArray(text.data()).trimmed();
}

double Clamp01(double Value)
{
    return std::clamp(Value, 0.0, 1.0);
}

} // namespace

// Members are destroyed in reverse order, and that order matters: the transforms go before the
// context they belong to, and the log goes last because freeing the context's memory still updates
// it through BudgetFree.
struct TIccCmyk::TImpl {
    TLog Log;
    TContext Context;
    TTransform ToCmyk;
    TTransform ToRgb;
    QString Name;
};

TIccCmyk::TIccCmyk(std::unique_ptr<TImpl> Impl) : FImpl(std::move(Impl))
{
}
// Moving transfers only the pointer to TImpl, so the log address known to the context stays valid.
// A moved-from object has no TImpl and must not be used for conversions.
TIccCmyk::TIccCmyk(TIccCmyk &&) noexcept = default;
TIccCmyk &TIccCmyk::operator=(TIccCmyk &&) noexcept = default;
TIccCmyk::~TIccCmyk() = default;

TIccCmyk TIccCmyk::FromFile(const QString &FileName)
{
    return FromBytes(ReadWholeFile(FileName, MaxProfileSize), FileName);
}

// Throws EProfileError for every refusal it detects itself; FileName serves only the messages and
// the fallback name.
TIccCmyk TIccCmyk::FromBytes(const QByteArray &Bytes, const QString &FileName)
{
    const QString quoted = QLatin1Char('"') + FileName + QLatin1Char('"');
    if (Bytes.isEmpty())
        throw EProfileError(QStringLiteral("The file %1 is empty; it is no ICC profile.").arg(quoted));
    // The size test comes first so that the fixed header offsets read below lie inside the data.
    // Bytes 36 to 39 hold the ICC file signature.
    if (Bytes.size() < HeaderSize || Bytes.mid(36, 4) != "acsp")
        throw EProfileError(QStringLiteral("The file %1 is no ICC profile.").arg(quoted));
    // An ICC profile begins with its own size. Bytes after that size are tolerated but not passed
    // on; fewer bytes than declared are an error.
    const quint32 declared = BigEndian32(Bytes, 0);
    if (declared < HeaderSize)
        throw EProfileError(QStringLiteral("The file %1 is no ICC profile.").arg(quoted));
    if (declared > static_cast<quint32>(Bytes.size()))
        throw EProfileError(
            QStringLiteral("The ICC profile %1 is truncated: it declares %2 bytes, the file holds %3.")
                .arg(quoted)
                .arg(declared)
                .arg(Bytes.size()));

    auto impl = std::make_unique<TImpl>();
    // The log is already at its final heap address here, since the TImpl is later handed over by
    // pointer.
    impl->Context.reset(cmsCreateContext(&MemoryBudget, &impl->Log));
    if (!impl->Context)
        throw EProfileError(
            QStringLiteral("The color management library could not start to read %1.").arg(quoted));
    cmsContext context = impl->Context.get();
    cmsSetLogErrorHandlerTHR(context, LogError);
    // Reads the log when called, not when defined, so each message carries the latest report.
    const auto reason = [&impl] {
        return impl->Log.Last.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(impl->Log.Last);
    };

    // Declared after impl, so on an exception the profile is closed before its context is deleted;
    // on success the context lives on in the returned object.
    const TProfile cmyk(
        cmsOpenProfileFromMemTHR(context, Bytes.constData(), static_cast<cmsUInt32Number>(declared)));
    if (!cmyk)
        throw EProfileError(QStringLiteral("The ICC profile %1 cannot be read%2.").arg(quoted, reason()));
    const quint32 space = BigEndian32(Bytes, ColorSpaceOffset);
    if (space != static_cast<quint32>(cmsSigCmykData))
        throw EProfileError(
            QStringLiteral("The ICC profile %1 describes %2 colors; print colors need a CMYK profile.")
                .arg(quoted, ColorSpaceName(space)));
    const TProfile srgb(cmsCreate_sRGBProfileTHR(context));
    if (!srgb)
        throw EProfileError(QStringLiteral("The color management library could not start to read %1%2.")
                                .arg(quoted, reason()));

    // Black point compensation maps the darkest sRGB to the darkest print colour instead of
    // clipping shadows. Without the cache a transform keeps no last pixel, so the const
    // conversions do not alter it.
    constexpr cmsUInt32Number flags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;
    impl->ToCmyk.reset(cmsCreateTransformTHR(context, srgb.get(), TYPE_RGB_DBL, cmyk.get(), TYPE_CMYK_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, flags));
    // Skipped when the first transform failed, so that its report is not replaced by a later one.
    if (impl->ToCmyk)
        impl->ToRgb.reset(cmsCreateTransformTHR(context, cmyk.get(), TYPE_CMYK_DBL, srgb.get(), TYPE_RGB_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, flags));
    if (!impl->ToCmyk || !impl->ToRgb)
        throw EProfileError(QStringLiteral("The ICC profile %1 cannot convert between sRGB and CMYK%2.")
                                .arg(quoted, reason()));

    // The description must be read while the profile is open. If there is none, the file name
    // without its last suffix serves: "print.v2.icc" gives "print.v2".
    impl->Name = Description(cmyk.get());
    if (impl->Name.isEmpty())
        impl->Name = QFileInfo(FileName).completeBaseName();
    return TIccCmyk(std::move(impl));
}

const QString &TIccCmyk::Name() const
{
    return FImpl->Name;
}

TCmykValues TIccCmyk::ToCmyk(const TRgbF &Encoded) const
{
    const double rgb[3] = {Clamp01(Encoded.R), Clamp01(Encoded.G), Clamp01(Encoded.B)};
    double cmyk[4] = {0, 0, 0, 0}; // LittleCMS's floating-point CMYK is in percent
    cmsDoTransform(FImpl->ToCmyk.get(), rgb, cmyk, 1);
    // Clamped again after scaling, as floating-point output can stray slightly past 0 or 100
    // percent.
    return {Clamp01(cmyk[0] / 100), Clamp01(cmyk[1] / 100), Clamp01(cmyk[2] / 100), Clamp01(cmyk[3] / 100)};
}

TRgbF TIccCmyk::ToRgb(const TCmykValues &Cmyk) const
{
    // The fractions become the percentages the transform expects: 0.25 goes in as 25.
    const double cmyk[4] = {Clamp01(Cmyk.C) * 100, Clamp01(Cmyk.M) * 100, Clamp01(Cmyk.Y) * 100,
                            Clamp01(Cmyk.K) * 100};
    double rgb[3] = {0, 0, 0};
    cmsDoTransform(FImpl->ToRgb.get(), cmyk, rgb, 1);
    return {rgb[0], rgb[1], rgb[2]};
}

TCmykValues TIccCmyk::ToCmyk(TColor Color) const
{
    return ToCmyk(ColorToRgbF(Color));
}

TColor TIccCmyk::ToColor(const TCmykValues &Cmyk) const
{
    return RgbFToColor(ToRgb(Cmyk));
}

QString TIccCmyk::Text(TColor Color) const
{
    // Each ink is rounded to a whole percentage by itself: fractions 0, 0.5, 1 and 0.25 give
    // "0,50,100,25".
    const TCmykValues cmyk = ToCmyk(Color);
    return QStringLiteral("%1,%2,%3,%4")
        .arg(RoundHalfEven(cmyk.C * 100))
        .arg(RoundHalfEven(cmyk.M * 100))
        .arg(RoundHalfEven(cmyk.Y * 100))
        .arg(RoundHalfEven(cmyk.K * 100));
}

bool TIccCmyk::TryTextToColor(QStringView Text, TColor &Color) const
{
    TCmykValues cmyk;
    // Color is assigned only after the text has parsed, so a failure leaves it unchanged.
    if (!TryCmykStrToValues(Text, cmyk, u","))
        return false;
    Color = ToColor(cmyk);
    return true;
}
