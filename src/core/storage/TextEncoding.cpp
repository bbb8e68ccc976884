/*
 * Converts between stored bytes and text in five encodings and recognises the byte order marks of
 * the three Unicode ones. File contents enter through DecodeFileText, which settles the encoding,
 * removes one matching mark and passes the rest to the decoder for that encoding. EncodeText goes
 * the other way and writes no mark; ByteOrderMark supplies it separately. Characters that the
 * single-byte encodings cannot hold become "?", so those conversions can lose text. The functions
 * share only constant tables.
 */
#include "storage/TextEncoding.h"

#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the unassigned bytes keep their value.
constexpr std::array<char16_t, 32> Ansi80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Arrays of single characters rather than string literals, so sizeof gives the exact length of the
// mark with no closing zero.
constexpr char Utf8Bom[] = {'\xEF', '\xBB', '\xBF'};
constexpr char Utf16LEBom[] = {'\xFF', '\xFE'};
constexpr char Utf16BEBom[] = {'\xFE', '\xFF'};

char UnicodeToAnsi(char16_t C)
{
    // These ranges have the same value in Windows-1252. The codes 0x80 to 0x9F do not and must go
    // through the table: U+20AC is found at index 0 and gives byte 0x80, while U+0080 is not in
    // the table and gives "?".
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
        return static_cast<char>(C);
    for (std::size_t i = 0; i < Ansi80To9F.size(); ++i) {
        if (Ansi80To9F[i] == C)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// UTF-8 to text; a leading U+FEFF is kept as a character (QString::fromUtf8 would drop it).
QString DecodeUtf8(QByteArrayView Bytes)
{
    if (!Bytes.startsWith(QByteArrayView(Utf8Bom, sizeof Utf8Bom)))
        return QString::fromUtf8(Bytes);
    // Reached only when the bytes still begin with a mark. DecodeFileText has already removed one,
    // so for a file this is a second mark, which counts as text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(Bytes);
}

QString DecodeUtf16(QByteArrayView Bytes, bool BigEndian)
{
    // An odd last byte is dropped: 5 bytes give 2 characters.
    const qsizetype count = Bytes.size() / 2;
    QString result(count, Qt::Uninitialized);
    QChar *out = result.data();
    const auto *in = reinterpret_cast<const unsigned char *>(Bytes.data());
    for (qsizetype i = 0; i < count; ++i) {
        // Each unit is put together from single bytes, so neither the machine's byte order nor the
        // alignment of the input matters. Little-endian 0x41 0x00 gives lo = 0x41 and hi = 0, the
        // letter A.
        const unsigned lo = in[2 * i + (BigEndian ? 1 : 0)];
        const unsigned hi = in[2 * i + (BigEndian ? 0 : 1)];
        out[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return result;
}

QByteArray EncodeUtf16(const QString &Text, bool BigEndian)
{
    QByteArray result(Text.size() * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(result.data());
    const QChar *in = Text.constData();
    // Surrogates are written as two separate units in their order, so characters beyond U+FFFF
    // survive.
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = in[i].unicode();
        out[2 * i + (BigEndian ? 1 : 0)] = static_cast<unsigned char>(c & 0xFF);
        out[2 * i + (BigEndian ? 0 : 1)] = static_cast<unsigned char>(c >> 8);
    }
    return result;
}

} // namespace

// The view points at constant arrays that live as long as the program. It is empty for Ascii and
// Ansi, which have no mark, so callers must allow for that.
QByteArrayView ByteOrderMark(TTextEncoding Encoding)
{
    switch (Encoding) {
    case TTextEncoding::Utf8:
        return QByteArrayView(Utf8Bom, sizeof Utf8Bom);
    case TTextEncoding::Utf16LE:
        return QByteArrayView(Utf16LEBom, sizeof Utf16LEBom);
    case TTextEncoding::Utf16BE:
        return QByteArrayView(Utf16BEBom, sizeof Utf16BEBom);
    case TTextEncoding::Ascii:
    case TTextEncoding::Ansi:
        break;
    }
    return {};
}

// Gives one character for each byte and cannot fail. StringToAnsi turns the result back into the
// same bytes, as the unassigned codes are in the table too.
QString AnsiToString(QByteArrayView Bytes)
{
    QString result(Bytes.size(), Qt::Uninitialized);
    QChar *out = result.data();
    const auto *in = reinterpret_cast<const unsigned char *>(Bytes.data());
    for (qsizetype i = 0; i < Bytes.size(); ++i) {
        const unsigned char b = in[i];
        out[i] = QChar(b >= 0x80 && b <= 0x9F ? Ansi80To9F[b - 0x80] : char16_t(b));
    }
    return result;
}

QByteArray StringToAnsi(const QString &Text)
{
    QByteArray result;
    result.reserve(Text.size());
    const QChar *in = Text.constData();
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        // A surrogate pair is one character and gives one "?" instead of two. A surrogate without
        // its partner falls through to UnicodeToAnsi and also gives one.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1].unicode())) {
            result.append('?');
            ++i;
            continue;
        }
        result.append(UnicodeToAnsi(c));
    }
    return result;
}

QByteArray EncodeText(const QString &Text, TTextEncoding Encoding)
{
    switch (Encoding) {
    case TTextEncoding::Utf8:
        return Text.toUtf8();
    case TTextEncoding::Utf16LE:
        return EncodeUtf16(Text, false);
    case TTextEncoding::Utf16BE:
        return EncodeUtf16(Text, true);
    case TTextEncoding::Ascii: {
        QByteArray result;
        result.reserve(Text.size());
        const QChar *in = Text.constData();
        const qsizetype n = Text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = in[i].unicode();
            // Skips the second half of the pair; c still holds the first half, which is above
            // 0x7F, so one "?" is appended for both.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1].unicode()))
                ++i;
            result.append(c < 0x80 ? static_cast<char>(c) : '?');
        }
        return result;
    }
    case TTextEncoding::Ansi:
        break;
    }
    return StringToAnsi(Text);
}

QString DecodeText(QByteArrayView Bytes, TTextEncoding Encoding)
{
    switch (Encoding) {
    case TTextEncoding::Utf8:
        return DecodeUtf8(Bytes);
    case TTextEncoding::Utf16LE:
        return DecodeUtf16(Bytes, false);
    case TTextEncoding::Utf16BE:
        return DecodeUtf16(Bytes, true);
    case TTextEncoding::Ascii: {
        QString result(Bytes.size(), Qt::Uninitialized);
        QChar *out = result.data();
        for (qsizetype i = 0; i < Bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(Bytes[i]);
            // Bytes from 0x80 up are replaced, so encoding the result again does not restore them.
            out[i] = QChar(b < 0x80 ? char16_t(b) : char16_t('?'));
        }
        return result;
    }
    case TTextEncoding::Ansi:
        break;
    }
    return AnsiToString(Bytes);
}

QString DecodeFileText(QByteArrayView Bytes, std::optional<TTextEncoding> Encoding)
{
    // Every byte array starts with an empty one, so an empty mark is counted as no match.
    const auto startsWith = [&](QByteArrayView Bom) { return !Bom.isEmpty() && Bytes.startsWith(Bom); };
    // A given encoding wins over the contents: only its own mark is removed, and the mark of
    // another encoding is decoded as ordinary bytes.
    if (Encoding) {
        const QByteArrayView bom = ByteOrderMark(*Encoding);
        return DecodeText(startsWith(bom) ? Bytes.sliced(bom.size()) : Bytes, *Encoding);
    }
    // The bytes 0xFF 0xFE 0x41 0x00 are recognised as Utf16LE, lose their first two bytes and give
    // "A". With no mark the text is read as Windows-1252.
    if (const std::optional<TTextEncoding> marked = EncodingOfByteOrderMark(Bytes))
        return DecodeText(Bytes.sliced(ByteOrderMark(*marked).size()), *marked);
    return AnsiToString(Bytes);
}

std::optional<TTextEncoding> EncodingOfByteOrderMark(QByteArrayView Bytes)
{
    // Ascii and Ansi must stay out of this list, because their empty mark would match any input.
    // The three marks differ in their first byte, so the order of the tests does not matter.
    for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        if (Bytes.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return std::nullopt;
}
