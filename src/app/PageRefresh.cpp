/*
 * Runs a page's update function once the page is both stale and visible, reached through a queued
 * call from MarkStale or through the page's show event.
 */
#include "app/PageRefresh.h"

#include <QEvent>
#include <QWidget>

TPageRefresh::TPageRefresh(QWidget &Page, std::function<void()> Update)
    : QObject(&Page), FPage(Page), FUpdate(std::move(Update))
{
    Page.installEventFilter(this);
}

void TPageRefresh::MarkStale()
{
    FStale = true;
    if (FPage.isVisible() && !FPosted) {
        FPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before Now, so that a MarkStale made during the update can post again.
                FPosted = false;
                Now();
            },
            Qt::QueuedConnection);
    }
}

void TPageRefresh::Now()
{
    if (!FStale || !FPage.isVisible())
        return;
    FStale = false;
    FUpdate();
}

bool TPageRefresh::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == &FPage && Event->type() == QEvent::Show)
        Now();
    return QObject::eventFilter(Watched, Event);
}
