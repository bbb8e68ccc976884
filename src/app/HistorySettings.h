#pragma once

// Section "HISTORY" of the settings file: one key Color1, Color2, ... per entry,
// newest first, each "#RRGGBB,<UTC time>". Damaged entries are dropped on reading.

#include "color/ColorHistory.h"

class TMemIniFile;

TColorHistory ReadHistory(const TMemIniFile &Ini);
void WriteHistory(TMemIniFile &Ini, const TColorHistory &History);
