/*
 * Adds the copy commands to the colour menu and keeps the chosen copy format in FChoice. Copying
 * itself is left to whoever receives CopyRequested: a "Copy as" entry sends its own format once,
 * while the copy command sends FChoice. The format entries are fixed, whereas the template entries
 * are rebuilt each time the format menu opens. CheckChoice maps FChoice to the tick by position,
 * so the action group must hold the formats first and then the templates, both in order.
 */
#include "app/CopyFormatMenu.h"

#include "app/CopyTemplatesMenu.h"
#include "color/CopyTemplate.h"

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
        // A hyphen is dropped and only raises the next character, so several in a row act as one
        // and an empty key gives an empty name.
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
    // Relies on the enum order: the notations have to be declared before CssHex, or they would
    // appear in "Copy as" a second time.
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
        // Sends the entry's format directly and leaves FChoice alone, so a single copy in another
        // format does not change what the copy command uses.
        connect(entry, &QAction::triggered, this, [this, format] { emit CopyRequested({format}); });
    }

    actCopyColor = new QAction(QStringLiteral("C&opy color"), Window);
    actCopyColor->setObjectName(QStringLiteral("actCopyColor"));
    actCopyColor->setToolTip(QStringLiteral("Copy the active color in the copy format"));
    actCopyColor->setStatusTip(actCopyColor->toolTip());
    actCopyColor->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // Added to the window as well as to the menu, so the shortcut belongs to the window itself.
    // FChoice is read when the command runs, not when it is connected.
    Window->addAction(actCopyColor);
    connect(actCopyColor, &QAction::triggered, this, [this] { emit CopyRequested(FChoice); });

    mnuCopyFormat = new QMenu(QStringLiteral("Copy &format"), Window);
    mnuCopyFormat->setObjectName(QStringLiteral("mnuCopyFormat"));
    FFormats->setExclusive(true);
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        QAction *entry = mnuCopyFormat->addAction(info.MenuText.toString());
        entry->setObjectName(QStringLiteral("actCopyFormat_") + NameOfKey(info.Key));
        entry->setCheckable(true);
        FFormats->addAction(entry);
        const TCopyFormat format = info.Format;
        // Connected to triggered, which a user's click emits but setChecked does not; the ticks
        // set by CheckChoice therefore do not come back here.
        connect(entry, &QAction::triggered, this, [this, format] { SetCopyChoice({format}); });
    }
    CheckChoice();
    connect(mnuCopyFormat, &QMenu::aboutToShow, this, &TCopyFormatMenu::RebuildTemplateEntries);

    actCopyPickedColor = new QAction(QStringLiteral("Copy the p&icked colour"), Window);
    actCopyPickedColor->setObjectName(QStringLiteral("actCopyPickedColor"));
    actCopyPickedColor->setCheckable(true);
    actCopyPickedColor->setToolTip(
        QStringLiteral("Put a color picked from the screen on the clipboard at once"));
    actCopyPickedColor->setStatusTip(actCopyPickedColor->toolTip());
    Window->addAction(actCopyPickedColor);

    // Right after "Copy as", in the order: the command, the format, the switch.
    const QList<QAction *> entries = ColorMenu->actions();
    // Each insertion goes before the same action, which keeps the three in the order they are
    // written. If "Copy as" is the last entry, value() returns null and the insertions append to
    // the menu.
    QAction *after = entries.value(entries.indexOf(CopyAs->menuAction()) + 1);
    ColorMenu->insertAction(after, actCopyColor);
    ColorMenu->insertMenu(after, mnuCopyFormat);
    ColorMenu->insertAction(after, actCopyPickedColor);
}

void TCopyFormatMenu::SetCopyChoice(const TCopyChoice &Choice)
{
    FChoice = Choice;
    CheckChoice();
}

void TCopyFormatMenu::TemplateRemoved(qsizetype Index)
{
    // A template is chosen by its index, which a removal can make out of date. The menu's own
    // entries stay as they are until it is next opened.
    SetCopyChoice(CopyChoiceAfterRemoval(FChoice, Index));
}

void TCopyFormatMenu::CheckChoice()
{
    // With N formats in the table, entry N stands for template 0 and entry N + 2 for template 2. A
    // template chosen before its entry exists matches nothing here and gets its tick when the menu
    // is built.
    const QList<QAction *> entries = FFormats->actions();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        // The format entries come first, in table order; the template entries follow.
        const bool chosen = index < qsizetype(CopyFormatTable.size())
                                ? !FChoice.IsTemplate() && CopyFormatTable[index].Format == FChoice.Format
                                : FChoice.Template == index - qsizetype(CopyFormatTable.size());
        entries[index]->setChecked(chosen);
    }
}

void TCopyFormatMenu::RebuildTemplateEntries()
{
    // The old entries must leave the group at once, as CheckChoice counts positions in it; the
    // objects themselves are deleted later, from the event loop.
    for (QAction *entry : FTemplateEntries) {
        FFormats->removeAction(entry);
        mnuCopyFormat->removeAction(entry);
        entry->deleteLater();
    }
    FTemplateEntries.clear();
    if (FTemplateSeparator) {
        mnuCopyFormat->removeAction(FTemplateSeparator);
        FTemplateSeparator->deleteLater();
        FTemplateSeparator = nullptr;
    }
    // Without a provider, or with no templates, the menu ends after the formats and has no
    // separator.
    const QStringList texts = FTemplateTexts ? FTemplateTexts() : QStringList();
    if (texts.isEmpty())
        return;
    FTemplateSeparator = mnuCopyFormat->addSeparator();
    for (qsizetype index = 0; index < texts.size(); ++index) {
        QAction *entry = mnuCopyFormat->addAction(CopyTemplateMenuText(index, texts[index]));
        entry->setObjectName(QStringLiteral("actCopyFormat_Template%1").arg(index + 1));
        entry->setCheckable(true);
        // A template that does not parse cannot be chosen; once chosen it stays, and copying
        // it says what is wrong.
        QString error;
        entry->setEnabled(ParseTemplateText(texts[index], error) || FChoice.Template == index);
        FFormats->addAction(entry);
        connect(entry, &QAction::triggered, this,
                [this, index] { SetCopyChoice(TCopyChoice::OfTemplate(index)); });
        FTemplateEntries << entry;
    }
    // The new entries start unticked, so the current choice is marked again once all of them are
    // in the group.
    CheckChoice();
}

bool TCopyFormatMenu::CopyPickedColor() const
{
    // The action's tick is the only place this setting is kept; there is no separate field to keep
    // in step.
    return actCopyPickedColor->isChecked();
}

void TCopyFormatMenu::SetCopyPickedColor(bool Value)
{
    actCopyPickedColor->setChecked(Value);
}
