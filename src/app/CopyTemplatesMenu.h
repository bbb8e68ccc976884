#pragma once

// The copy templates in the Color menu's "Copy as": after the menu's own
// entries, a separator and one entry per template ("Template 1: 0x{HEX}"),
// rebuilt each time the menu opens, so it always lists the templates as they
// stand; a template that does not parse is shown disabled.

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TCopyTemplatesPanel;

/// A template's menu entry: "Template 1: 0x{HEX}", with the number as its mnemonic up to 9
/// and the template's own "&" kept as a character.
QString CopyTemplateMenuText(qsizetype Index, const QString &Text);

class TCopyTemplatesMenu : public QObject {
    Q_OBJECT

public:
    TCopyTemplatesMenu(QMenu *CopyAs, TCopyTemplatesPanel *Templates, QObject *Parent = nullptr);

    /// Brings the menu's template entries up to date (the menu does it when it opens).
    void Rebuild();
    /// The template entries, in order (after Rebuild).
    const QList<QAction *> &Entries() const { return FEntries; }

private:
    QMenu *FMenu;
    TCopyTemplatesPanel *FTemplates;
    QAction *FSeparator = nullptr;
    QList<QAction *> FEntries;
};
