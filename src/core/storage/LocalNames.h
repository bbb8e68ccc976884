#pragma once

// Command-line arguments and file names as the system hands them over: bytes. Qt reads them
// as UTF-8 (QFile::decodeName) and writes file names back the same way (QFile::encodeName), so
// a name that is not valid UTF-8 would become another name, the same for many.

#include <QByteArrayView>
#include <QString>

#include <optional>

/// The text of Bytes when it maps back to exactly those bytes; nullopt when it cannot.
std::optional<QString> DecodeLocalName(QByteArrayView Bytes);

/// Bytes for a message: printable ASCII as it is, a backslash doubled, a quote as \", every
/// other byte (controls, bytes of 128 and above) as \xHH.
QString EscapedLocalName(QByteArrayView Bytes);

/// The message for an argument that cannot be used as a name: it names the argument escaped.
QString UnusableNameMessage(QByteArrayView Bytes);
