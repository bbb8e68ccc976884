#pragma once

// The keyboard's way through a window, as Tab takes it.

#include <QWidget>

// The next control Tab moves to.
inline QWidget *NextTabStop(QWidget *From)
{
    for (QWidget *next = From->nextInFocusChain(); next && next != From; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled())
            return next;
    return nullptr;
}
