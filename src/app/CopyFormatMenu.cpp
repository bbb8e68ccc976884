#include "app/CopyFormatMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace {

// An object name from a format key: "css-hex-upper" gives "CssHexUpper".
QString NameOfKey(QStringView Key)
{
    QString name;
    bool upper = true;
    for (const QChar c : Key) {
        if (c == u'-') {
            upper = true;
            continue;
        }
        name += upper ? c.toUpper() : c;
        upper = false;
    }
    return name;
}

bool IsNotationFormat(TCopyFormat Format)
{
    return static_cast<int>(Format) < static_cast<int>(TCopyFormat::CssHex);
}

} // namespace

TCopyFormatMenu::TCopyFormatMenu(QWidget *Window, QMenu *ColorMenu, QMenu *CopyAs)
    : QObject(Window), FFormats(new QActionGroup(this))
{
    // "Copy as": the nine notations are there already; the CSS texts follow them.
    CopyAs->addSeparator();
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        if (IsNotationFormat(info.Format))
            continue;
        QAction *entry = CopyAs->addAction(info.MenuText.toString());
        entry->setObjectName(QStringLiteral("actCopyAs_") + NameOfKey(info.Key));
        const TCopyFormat format = info.Format;
        connect(entry, &QAction::triggered, this, [this, format] { emit CopyRequested(format); });
    }

    actCopyColor = new QAction(QStringLiteral("C&opy color"), Window);
    actCopyColor->setObjectName(QStringLiteral("actCopyColor"));
    actCopyColor->setToolTip(QStringLiteral("Copy the active color in the copy format"));
    actCopyColor->setStatusTip(actCopyColor->toolTip());
    actCopyColor->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    Window->addAction(actCopyColor);
    connect(actCopyColor, &QAction::triggered, this, [this] { emit CopyRequested(FCopyFormat); });

    mnuCopyFormat = new QMenu(QStringLiteral("Copy &format"), Window);
    mnuCopyFormat->setObjectName(QStringLiteral("mnuCopyFormat"));
    FFormats->setExclusive(true);
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        QAction *entry = mnuCopyFormat->addAction(info.MenuText.toString());
        entry->setObjectName(QStringLiteral("actCopyFormat_") + NameOfKey(info.Key));
        entry->setCheckable(true);
        entry->setChecked(info.Format == FCopyFormat);
        entry->setData(static_cast<int>(info.Format));
        FFormats->addAction(entry);
        const TCopyFormat format = info.Format;
        connect(entry, &QAction::triggered, this, [this, format] { SetCopyFormat(format); });
    }

    actCopyPickedColor = new QAction(QStringLiteral("Copy the p&icked colour"), Window);
    actCopyPickedColor->setObjectName(QStringLiteral("actCopyPickedColor"));
    actCopyPickedColor->setCheckable(true);
    actCopyPickedColor->setToolTip(
        QStringLiteral("Put a color picked from the screen on the clipboard at once"));
    actCopyPickedColor->setStatusTip(actCopyPickedColor->toolTip());
    Window->addAction(actCopyPickedColor);

    // Right after "Copy as", in the order: the command, the format, the switch.
    const QList<QAction *> entries = ColorMenu->actions();
    QAction *after = entries.value(entries.indexOf(CopyAs->menuAction()) + 1);
    ColorMenu->insertAction(after, actCopyColor);
    ColorMenu->insertMenu(after, mnuCopyFormat);
    ColorMenu->insertAction(after, actCopyPickedColor);
}

void TCopyFormatMenu::SetCopyFormat(TCopyFormat Format)
{
    FCopyFormat = Format;
    for (QAction *entry : FFormats->actions())
        if (entry->data().toInt() == static_cast<int>(Format))
            entry->setChecked(true);
}

bool TCopyFormatMenu::CopyPickedColor() const
{
    return actCopyPickedColor->isChecked();
}

void TCopyFormatMenu::SetCopyPickedColor(bool Value)
{
    actCopyPickedColor->setChecked(Value);
}
