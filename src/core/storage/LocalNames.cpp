/*
 * Checks that the bytes of a name survive conversion to text and back, and builds a readable
 * message for a name that cannot be used.
 */
#include "storage/LocalNames.h"

#include <QFile>

std::optional<QString> DecodeLocalName(QByteArrayView Bytes)
{
    const QByteArray bytes = Bytes.toByteArray();
    QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

QString EscapedLocalName(QByteArrayView Bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString result;
    result.reserve(Bytes.size());
    for (const char c : Bytes) {
        // Plain char may be signed; as unsigned, b >> 4 stays within the 16 digits.
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\' || b == '"') {
            result += u'\\';
            result += QChar(b);
        } else if (b >= 0x20 && b < 0x7F) {
            result += QChar(b);
        } else {
            // High half first: byte 0xE9 gives 14 and 9, hence \xe9.
            result += QStringLiteral("\\x");
            result += QChar(digits[b >> 4]);
            result += QChar(digits[b & 15]);
        }
    }
    return result;
}

QString UnusableNameMessage(QByteArrayView Bytes)
{
    return QStringLiteral("The name \"%1\" is not valid UTF-8 and cannot be used.")
        .arg(EscapedLocalName(Bytes));
}
