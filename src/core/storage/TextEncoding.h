#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The text encodings of settings and INI files. Ansi is the program's fixed
// "ANSI code page", Windows-1252, on every platform.
enum class TTextEncoding {
    Ascii,
    Ansi,
    Utf16LE,
    Utf8,
    Utf16BE,
};

/// The byte-order mark written in front of a text in Encoding (empty for Ascii and Ansi).
QByteArrayView ByteOrderMark(TTextEncoding Encoding);

/// Encodes Text; characters the encoding cannot hold become "?".
QByteArray EncodeText(const QString &Text, TTextEncoding Encoding);

/// Decodes Bytes (without a byte-order mark); invalid sequences become U+FFFD
/// (UTF-8) or "?" (bytes above 127 in Ascii); a trailing odd byte of UTF-16 is dropped.
QString DecodeText(QByteArrayView Bytes, TTextEncoding Encoding);

/// Windows-1252 bytes to text; the five unassigned bytes map to the C1 controls of the same value.
QString AnsiToString(QByteArrayView Bytes);

/// Text to Windows-1252 bytes; unmappable characters (a surrogate pair counts as one) become "?".
QByteArray StringToAnsi(const QString &Text);

/// Decodes a whole file's bytes: with an encoding given, its leading byte-order mark is skipped;
/// with none, a UTF-8 or UTF-16 (LE or BE) byte-order mark selects the encoding, else Ansi.
QString DecodeFileText(QByteArrayView Bytes, std::optional<TTextEncoding> Encoding);

/// The encoding whose byte-order mark Bytes start with (UTF-8, UTF-16 LE or BE), if any.
std::optional<TTextEncoding> EncodingOfByteOrderMark(QByteArrayView Bytes);
