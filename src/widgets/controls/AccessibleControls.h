#pragma once

// What assistive technology sees of the custom controls: the speed and PNG
// buttons as buttons with a press action, the flip panel as a group that
// expands and collapses, a decorated panel without child widgets as static
// text that reads its captions, one with children as a pane, a swatch strip as
// a group with a button child for each swatch.

#include <QString>

class QWidget;

/// Registers the accessible interfaces of the custom controls. The controls
/// call it when they are built; further calls do nothing.
void InstallAccessibleControls();

/// The text a decorated panel shows: its caption, then its visible caption
/// items, separated by blanks.
QString PanelShownText(const QWidget *Panel);

/// Tells assistive technology that the text Panel shows may have changed.
void NotifyPanelTextChanged(QWidget *Panel);

/// Tells assistive technology that a flip panel was expanded or collapsed.
void NotifyFlipPanelFlipped(QWidget *Panel);
