#pragma once

#include <QImage>

class QAction;
class QWidget;

/// Carries a linked action's hint, enabled state and visibility over to a
/// button. Visibility follows only the action's changes (ActionVisible keeps the
/// last state seen), so linking does not show a button its owner keeps hidden.
/// Returns the action's icon as an image when WantsImage is set and the action
/// has one, otherwise a null image.
QImage FollowAction(QWidget &Button, const QAction &Action, bool &ActionVisible, bool WantsImage);
