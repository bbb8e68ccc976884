#pragma once

// Private to the palette loaders.

#include "palette/ColorPalette.h"
#include "storage/FileError.h"

#include <new>

/// Runs Load, which fills Palette; a file that cannot be read, or that needs more memory than
/// is left, is a failed load like any other: false, and Palette left empty.
template <typename F> bool LoadOrClear(TColorPalette &Palette, F &&Load)
{
    try {
        if (Load())
            return true;
    } catch (const EFileError &) {
    } catch (const std::bad_alloc &) {
    }
    Palette.Clear();
    return false;
}
