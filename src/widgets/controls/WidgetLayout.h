#pragma once

class QWidget;

/// Whether a layout of Widget's parent (or one nested in it) manages Widget's geometry.
bool IsInParentLayout(const QWidget *Widget);

/// Lets the layout that manages Widget place it again at once, when there is one.
void ActivateParentLayout(const QWidget *Widget);
