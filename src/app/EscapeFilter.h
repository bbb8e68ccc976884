#pragma once

// Keeps the window's bare Escape shortcut from taking the key away from what
// has a use for it: an open drop-down list or pop-up menu, a cell editor of a
// table, an edit whose completion list is open, a dialog. Only an Escape none
// of them wants reaches the window's shortcut.

#include <QObject>

class QWidget;

/// Whether a bare Escape pressed now belongs to the focused control or an open
/// pop-up rather than to the shortcuts of Window.
bool EscapeIsTakenBeforeWindow(const QWidget *Window);

class TEscapeFilter : public QObject {
    Q_OBJECT

public:
    /// Filters the application's events for Window; install it on the application object.
    explicit TEscapeFilter(QWidget *Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *FWindow;
};
