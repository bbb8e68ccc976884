#include "controls/ActionLink.h"

#include "controls/GlyphEffects.h"

#include <QAction>
#include <QWidget>

QImage FollowAction(QWidget &Button, const QAction &Action, bool &ActionVisible, bool WantsImage)
{
    Button.setToolTip(Action.toolTip());
    Button.setEnabled(Action.isEnabled());
    if (Action.isVisible() != ActionVisible) {
        ActionVisible = Action.isVisible();
        Button.setVisible(ActionVisible);
    }
    return WantsImage ? ImageFromIcon(Action.icon(), Button.devicePixelRatioF()) : QImage();
}
