/*
 * Shows a TColorHistory as a list of swatches and turns clicks, keys and menu choices into
 * signals. FHistory is the data and FList just a picture of it, rebuilt whole after a change. Each
 * list item carries its colour as item data, and the handlers read it from there. Copying and
 * adding to the palette are left to whoever receives the signals; clearing is done here.
 */
#include "app/HistoryPage.h"

#include "app/SwatchIcon.h"
#include "color/ColorNotations.h"
#include "color/Notations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize IconSize{40, 28};
constexpr int ColorRole = Qt::UserRole;

QString Html(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false);
}

} // namespace

THistoryPage::THistoryPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetHistory"));
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("lvHistory"));
    FList->setAccessibleName(QStringLiteral("Color history"));
    FList->setViewMode(QListView::IconMode);
    FList->setFlow(QListView::LeftToRight);
    FList->setWrapping(true);
    FList->setResizeMode(QListView::Adjust);
    FList->setMovement(QListView::Static);
    FList->setIconSize(IconSize);
    FList->setUniformItemSizes(true);
    FList->setSpacing(4);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses go to the list, not to this page, so Ctrl+C has to be caught by a filter on the
    // list.
    FList->installEventFilter(this);
    connect(FList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *Item) { emit ColorChosen(ItemColor(Item)); });
    // Enter activates an item, and so does a double click or, on some platforms, a single one.
    // ColorChosen can therefore arrive more than once for the same item.
    connect(FList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *Item) { emit ColorChosen(ItemColor(Item)); });
    connect(FList, &QWidget::customContextMenuRequested, this, &THistoryPage::ShowMenu);

    FAddAll = new QPushButton(QStringLiteral("&Add all to palette"), this);
    FAddAll->setObjectName(QStringLiteral("btnHistoryAddAll"));
    connect(FAddAll, &QPushButton::clicked, this, [this] {
        // The colours keep the order of the entries. Rebuild disables the button for an empty
        // history, so a click does not send an empty list.
        QList<TColor> colors;
        for (const THistoryEntry &entry : FHistory.Entries())
            colors << entry.Color;
        emit AddAllRequested(colors);
    });
    FClear = new QPushButton(QStringLiteral("C&lear history"), this);
    FClear->setObjectName(QStringLiteral("btnHistoryClear"));
    connect(FClear, &QPushButton::clicked, this, [this] {
        FHistory.Clear();
        Rebuild();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FAddAll);
    buttons->addWidget(FClear);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FList, 1);
    layout->addLayout(buttons);
    // Needed even with no entries, as it sets the initial state of the two buttons.
    Rebuild();
}

void THistoryPage::SetHistory(const TColorHistory &History)
{
    FHistory = History;
    Rebuild();
}

void THistoryPage::Push(TColor Color)
{
    // When the history's Push returns false the list is left alone, which keeps its current item
    // and scroll position.
    if (FHistory.Push(Color, QDateTime::currentDateTime()))
        Rebuild();
}

// Returns the colour by value, so it stays usable when a receiver of the signal causes a Rebuild
// that deletes the item. A null item gives clNone.
TColor THistoryPage::ItemColor(const QListWidgetItem *Item)
{
    return Item ? TColor(Item->data(ColorRole).toInt()) : clNone;
}

void THistoryPage::Rebuild()
{
    const qreal ratio = devicePixelRatioF();
    const QLocale locale;
    // Deletes all items, so no item pointer may be kept across a Rebuild.
    FList->clear();
    for (const THistoryEntry &entry : FHistory.Entries()) {
        // Passing FList as parent also appends the item, so the display order is that of the
        // entries.
        auto *item = new QListWidgetItem(SwatchIcon(entry.Color, IconSize, ratio), Html(entry.Color), FList);
        item->setData(ColorRole, int(entry.Color));
        item->setToolTip(Html(entry.Color) + QStringLiteral("<br>taken ") +
                         locale.toString(entry.Taken.toLocalTime(), QLocale::ShortFormat));
    }
    FAddAll->setEnabled(!FHistory.IsEmpty());
    FClear->setEnabled(!FHistory.IsEmpty());
}

void THistoryPage::ShowMenu(const QPoint &Position)
{
    const QListWidgetItem *item = FList->itemAt(Position);
    if (!item)
        return;
    // Taken before the menu opens: exec runs its own event loop, in which a Rebuild could delete
    // the item.
    const TColor color = ItemColor(item);
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Use this color"), this, [this, color] { emit ColorChosen(color); });
    menu.addAction(QStringLiteral("&Copy"), this, [this, color] { emit CopyRequested(color); });
    QMenu *copyAs = menu.addMenu(QStringLiteral("Copy &as"));
    for (const TNotationInfo &info : NotationTable) {
        // Formatted once, so the text in the menu is exactly the text that is sent for copying.
        const QString text = FormatNotation(info.Notation, color);
        copyAs->addAction(info.Label.toString() + u' ' + text, this,
                          [this, text] { emit CopyTextRequested(text); });
    }
    // The position is in the coordinates of the list's viewport, as itemAt above also expects, so
    // the viewport must do the mapping.
    menu.exec(FList->viewport()->mapToGlobal(Position));
}

bool THistoryPage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FList && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(Event)->matches(QKeySequence::Copy)) {
        // With a current item the key is used up here, and the list's built-in copying does not
        // run; without one it goes on to the list.
        if (const QListWidgetItem *item = FList->currentItem()) {
            emit CopyRequested(ItemColor(item));
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
