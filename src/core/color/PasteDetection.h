#pragma once

#include "color/Color.h"

#include <QStringView>

// How a pasted text (the clipboard, hueset-cli convert without --from) becomes a colour:
// first the notation detection of TryStrToColor, then the CSS colour texts, then the
// texts of the program's own notations that neither reads, each as its edit reads it:
// C++ HEX ("0x000066FF"), HSL ("24,100%,50%") and CMYK ("0,60,100,0").

/// TryStrToColorOrCss; a text it rejects is then tried as C++ HEX, HSL and CMYK, in that order.
/// Fails without touching Color when none reads it.
bool TryPasteStrToColor(QStringView Text, TColor &Color);
