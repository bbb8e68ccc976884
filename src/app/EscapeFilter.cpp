#include "app/EscapeFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsBareEscape(const QKeyEvent &Key)
{
    return Key.key() == Qt::Key_Escape && (Key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A widget inside the viewport of an item view, that is, one of its editors.
bool IsCellEditor(const QWidget *Widget)
{
    for (const QWidget *w = Widget; w; w = w->parentWidget()) {
        const auto *view = qobject_cast<const QAbstractItemView *>(w->parentWidget());
        if (view && w == view->viewport())
            return w != Widget;
    }
    return false;
}

} // namespace

bool EscapeIsTakenBeforeWindow(const QWidget *Window)
{
    // Menus, drop-down lists and completion lists are pop-ups; a dialog is modal or a window of its own.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return true;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (focus->window() != Window)
        return true;
    return IsCellEditor(focus);
}

TEscapeFilter::TEscapeFilter(QWidget *Window) : QObject(Window), FWindow(Window)
{
}

bool TEscapeFilter::eventFilter(QObject *Watched, QEvent *Event)
{
    // Accepting the override hands the key to the focused control as a key press
    // and keeps it from every shortcut.
    if (Event->type() == QEvent::ShortcutOverride && IsBareEscape(*static_cast<QKeyEvent *>(Event)) &&
        EscapeIsTakenBeforeWindow(FWindow)) {
        Event->accept();
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
