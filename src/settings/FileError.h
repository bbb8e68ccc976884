#pragma once

#include <QString>

#include <stdexcept>

// Raised when a file cannot be read or written; what() holds the message in UTF-8.
class EFileError : public std::runtime_error {
public:
    explicit EFileError(const QString &Message) : std::runtime_error(Message.toStdString()) {}

    /// The message as a QString.
    QString Message() const { return QString::fromUtf8(what()); }
};
