#pragma once

// Private to the palette loaders.

#include "palette/ColorPalette.h"
#include "storage/FileError.h"

#include <new>

/// Runs Load, which fills Palette; a file that cannot be read, or that needs more memory than
/// is left, is a failed load like any other: false, and Palette left empty. Reason says why
/// a load failed (empty after one that did not).
template <typename F> bool LoadOrClear(TColorPalette &Palette, QString &Reason, F &&Load)
{
    Reason.clear();
    try {
        if (Load())
            return true;
        Reason = QStringLiteral("no palette in a format the program reads");
    } catch (const EFileError &error) {
        Reason = error.Message();
    } catch (const std::bad_alloc &) {
        Reason = QStringLiteral("not enough memory");
    }
    Palette.Clear();
    return false;
}
