#pragma once

// The error a command raises when it cannot do what the user asked. The main
// window shows its text in a message box; the command changes nothing.

#include <QByteArray>
#include <QString>

#include <exception>

class EHuesetError : public std::exception {
public:
    explicit EHuesetError(QString Message) : FMessage(std::move(Message)), FUtf8(FMessage.toUtf8()) {}

    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
