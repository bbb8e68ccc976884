#include "app/CopyTemplatesMenu.h"

#include "app/CopyTemplatesPanel.h"

#include <QAction>
#include <QMenu>

namespace {

// Menu texts take "&" as the mark of a mnemonic; a template's own stays a character.
QString MenuText(const QString &Text)
{
    QString escaped = Text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

} // namespace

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
        QAction *entry =
            FMenu->addAction(MenuText(QStringLiteral("Template %1: %2").arg(index + 1).arg(texts[index])));
        entry->setObjectName(QStringLiteral("actCopyAs_Template%1").arg(index + 1));
        entry->setEnabled(FTemplates->IsValid(index));
        connect(entry, &QAction::triggered, FTemplates, [this, index] {
            if (index < FTemplates->Count())
                FTemplates->CopyTemplate(index);
        });
        FEntries << entry;
    }
}
