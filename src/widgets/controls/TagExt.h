#pragma once

#include <QDateTime>
#include <QString>

/// A free-use tag published by the panels and buttons: values of several kinds
/// that the host may store with a control. The setters only store.
class TQHTagExt {
public:
    int IntValue() const { return FIntValue; }
    void SetIntValue(int Value) { FIntValue = Value; }
    const QString &StrValue() const { return FStrValue; }
    void SetStrValue(const QString &Value) { FStrValue = Value; }
    double RealValue() const { return FRealValue; }
    void SetRealValue(double Value) { FRealValue = Value; }
    const QDateTime &DateValue() const { return FDateValue; }
    void SetDateValue(const QDateTime &Value) { FDateValue = Value; }
    void *PointerValue() const { return FPointerValue; }
    void SetPointerValue(void *Value) { FPointerValue = Value; }

private:
    int FIntValue = 0;
    QString FStrValue;
    double FRealValue = 0.0;
    QDateTime FDateValue = QDateTime::currentDateTime();
    void *FPointerValue = nullptr;
};

/// The tag of a panel.
class TQHPanelTagExt : public TQHTagExt {};
