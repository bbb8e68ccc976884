/*
 * Gives Qt's accessibility layer an interface for speed buttons: the installed factory wraps each
 * matching object, and the wrapper reads name, state and action from the live button.
 */
#include "controls/SpeedButtonAccessible.h"

#include "controls/BasicSpeedButton.h"

#include <QAccessibleWidget>

namespace {

class TSpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit TSpeedButtonAccessible(TQHBasicSpeedButton *Button)
        : QAccessibleWidget(Button, QAccessible::Button)
    {
        // Objects connected to this signal are reported as controlled by the button.
        addControllingSignal(QStringLiteral("OnClick()"));
    }

    QString text(QAccessible::Text Kind) const override
    {
        QString text = QAccessibleWidget::text(Kind);
        if (Kind == QAccessible::Name && text.isEmpty())
            text = Button()->Caption();
        return text;
    }

    QStringList actionNames() const override
    {
        return Button()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &ActionName) override
    {
        // Enabled state is checked again, since the button may have been disabled after a client
        // fetched the action names.
        if (ActionName == pressAction() && Button()->isEnabled())
            Button()->Click();
    }

private:
    // The cast holds because the constructor accepts no other widget type.
    TQHBasicSpeedButton *Button() const { return static_cast<TQHBasicSpeedButton *>(widget()); }
};

QAccessibleInterface *SpeedButtonFactory(const QString &ClassName, QObject *Object)
{
    Q_UNUSED(ClassName)
    if (auto *button = qobject_cast<TQHBasicSpeedButton *>(Object))
        return new TSpeedButtonAccessible(button);
    // Null lets Qt try its other factories.
    return nullptr;
}

} // namespace

void InstallSpeedButtonAccessible()
{
    // A static local is initialised once, even with concurrent callers.
    static const bool Installed = [] {
        QAccessible::installFactory(SpeedButtonFactory);
        return true;
    }();
    Q_UNUSED(Installed)
}
