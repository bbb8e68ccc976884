/*
 * Tells whether a widget's geometry is managed by a layout of its parent, and can make that layout
 * run at once.
 */
#include "controls/WidgetLayout.h"

#include <QLayout>
#include <QWidget>

namespace {

bool LayoutHolds(const QLayout *Layout, const QWidget *Widget)
{
    // Spacers have neither a widget nor a layout and are passed over.
    for (int i = 0; i < Layout->count(); ++i) {
        QLayoutItem *item = Layout->itemAt(i);
        if (item->widget() == Widget)
            return true;
        if (item->layout() && LayoutHolds(item->layout(), Widget))
            return true;
    }
    return false;
}

} // namespace

bool IsInParentLayout(const QWidget *Widget)
{
    const QWidget *parent = Widget->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), Widget);
}

void ActivateParentLayout(const QWidget *Widget)
{
    if (IsInParentLayout(Widget))
        Widget->parentWidget()->layout()->activate();
}
