/*
 * Rebuild drops the entries and separator it added last time and adds new ones just before the
 * menu shows, so the panel stays the one source of the texts; choosing an entry goes back to the
 * panel by index, which does the copying.
 */
#include "app/CopyTemplatesMenu.h"

#include "app/CopyTemplatesPanel.h"

#include <QAction>
#include <QMenu>

QString CopyTemplateMenuText(qsizetype Index, const QString &Text)
{
    QString escaped = Text;
    escaped.replace(u'&', QStringLiteral("&&"));
    const QString number = QString::number(Index + 1);
    // Index 0 gives "Template &1: ..." and index 9 "Template 10: ..." without a mnemonic. Filling
    // both places in one call keeps a "%1" inside a template's text from being replaced.
    return QStringLiteral("Template %1: %2").arg(Index < 9 ? u'&' + number : number, escaped);
}

TCopyTemplatesMenu::TCopyTemplatesMenu(QMenu *CopyAs, TCopyTemplatesPanel *Templates, QObject *Parent)
    : QObject(Parent), FMenu(CopyAs), FTemplates(Templates)
{
    connect(FMenu, &QMenu::aboutToShow, this, &TCopyTemplatesMenu::Rebuild);
}

void TCopyTemplatesMenu::Rebuild()
{
    for (QAction *entry : FEntries) {
        FMenu->removeAction(entry);
        entry->deleteLater();
    }
    FEntries.clear();
    if (FSeparator) {
        FMenu->removeAction(FSeparator);
        FSeparator->deleteLater();
        FSeparator = nullptr;
    }
    if (FTemplates->Count() == 0)
        return;
    FSeparator = FMenu->addSeparator();
    const QStringList texts = FTemplates->TemplateTexts();
    for (qsizetype index = 0; index < texts.size(); ++index) {
        QAction *entry = FMenu->addAction(CopyTemplateMenuText(index, texts[index]));
        entry->setObjectName(QStringLiteral("actCopyAs_Template%1").arg(index + 1));
        entry->setEnabled(FTemplates->IsValid(index));
        connect(entry, &QAction::triggered, FTemplates, [this, index] {
            if (index < FTemplates->Count())
                FTemplates->CopyTemplate(index);
        });
        FEntries << entry;
    }
}
