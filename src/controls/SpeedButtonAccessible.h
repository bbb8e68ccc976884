#pragma once

// What assistive technology sees of a speed button: a push button named by its
// accessible name (or else its caption) with a press action that clicks it.

/// Registers the interface with Qt's accessibility once; later calls do nothing.
void InstallSpeedButtonAccessible();
