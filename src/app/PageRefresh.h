#pragma once

// Keeps a page that follows the active colour up to date lazily: a change marks
// it stale; a shown page catches up on the next turn of the event loop (once for
// a burst of changes), a hidden one when it is next shown.

#include <QObject>

#include <functional>

class QWidget;

class TPageRefresh : public QObject {
public:
    TPageRefresh(QWidget &Page, std::function<void()> Update);

    void MarkStale();
    bool IsStale() const { return FStale; }
    /// Updates at once if the page is stale and shown.
    void Now();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FPage;
    std::function<void()> FUpdate;
    bool FStale = true;
    bool FPosted = false;
};
