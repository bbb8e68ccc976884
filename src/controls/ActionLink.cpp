/*
 * Mirrors an action onto a button: the action's changed signal runs Update, which copies hint,
 * enabled state and visibility and then calls the owner's callback.
 */
#include "controls/ActionLink.h"

#include <QAction>
#include <QWidget>

TActionLink::TActionLink(QWidget &Button, std::function<void(const QAction &)> OnChanged)
    : FButton(Button), FOnChanged(std::move(OnChanged))
{
}

TActionLink::~TActionLink()
{
    // The lambda captures this but its context is the button, so the connection could otherwise
    // outlast the link.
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
    // Starting from true, a visible action causes no setVisible call, while a hidden one hides the
    // button.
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
    FButton.setToolTip(FAction->toolTip());
    FButton.setEnabled(FAction->isEnabled());
    if (FAction->isVisible() != FVisible) {
        FVisible = FAction->isVisible();
        FButton.setVisible(FVisible);
    }
    FOnChanged(*FAction);
}
