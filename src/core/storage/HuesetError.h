#pragma once

// The root of the project's own errors: each carries the message the user is
// shown. File, decompression and command errors derive from it.

#include <QByteArray>
#include <QString>

#include <exception>

class EHuesetError : public std::exception {
public:
    explicit EHuesetError(QString Message) : FMessage(std::move(Message)), FUtf8(FMessage.toUtf8()) {}

    /// The text shown to the user.
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
