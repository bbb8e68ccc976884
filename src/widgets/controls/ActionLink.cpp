#include "controls/ActionLink.h"

#include <QAction>
#include <QWidget>

namespace {

// QAction::toolTip() falls back to the action's text when no hint was set; the
// button shows a hint only when one was. A hint that happens to read like that
// fallback is told by the status tip set with it.
QString ActionHint(const QAction &Action)
{
    const QString hint = Action.toolTip();
    QAction fallback;
    fallback.setText(Action.text());
    fallback.setIconText(Action.iconText());
    return hint != fallback.toolTip() || Action.statusTip() == hint ? hint : QString();
}

} // namespace

TActionLink::TActionLink(QWidget &Button, std::function<void(const QAction &)> OnChanged)
    : FButton(Button), FOnChanged(std::move(OnChanged))
{
}

TActionLink::~TActionLink()
{
    QObject::disconnect(FConnection);
}

QAction *TActionLink::Action() const
{
    return FAction;
}

void TActionLink::SetAction(QAction *Value)
{
    if (Value == FAction)
        return;
    QObject::disconnect(FConnection);
    FAction = Value;
    FVisible = true;
    if (FAction) {
        FConnection = QObject::connect(FAction, &QAction::changed, &FButton, [this] { Update(); });
        Update();
    }
}

void TActionLink::Trigger() const
{
    if (FAction)
        FAction->trigger();
}

void TActionLink::Update()
{
    if (!FAction)
        return;
    FButton.setToolTip(ActionHint(*FAction));
    FButton.setEnabled(FAction->isEnabled());
    if (FAction->isVisible() != FVisible) {
        FVisible = FAction->isVisible();
        FButton.setVisible(FVisible);
    }
    FOnChanged(*FAction);
}
