#pragma once

// The main window's image list: the pictures of its actions, by index.

#include <QIcon>

enum TMainImage {
    miOpen,
    miSave,
    miNew,
    miRemoveColor,
    miSaveAs,
    miCloseWindow,
    miOk,
    miAddButton,
    miClipboardCopy,
    miDelete,
    miPinGreen,
    miSelectAll,
    miClipboardPaste,
    miCount,
};

/// The resource path of an image; empty for an index outside the list.
QString MainImageFile(int Index);

/// The icon of an image, rendered when first shown; a null icon outside the list.
QIcon MainImage(int Index);
