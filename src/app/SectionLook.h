#pragma once

// The looks the collapsible sections of the left column share: the header of
// each flip panel and the gradient of the panel that fills it.

#include "color/Color.h"

#include <QString>

class TQHNxFlipPanel;
class TQHPanel;

/// Names the section, gives it its caption, the common header looks and
/// Height, which is also its full height.
void PrepareSection(TQHNxFlipPanel &Section, const char *Name, const QString &Caption, int Height);

/// The section's inner panel, filling it below the header.
TQHPanel *AddSectionBody(TQHNxFlipPanel &Section, const char *Name);

/// The gradient of a section's inner panel, from From to To.
void ApplySectionGradient(TQHPanel &Panel, TColor From, TColor To);
