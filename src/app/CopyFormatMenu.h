#pragma once

// The copy formats in the Color menu: the CSS entries of "Copy as" (besides the
// nine notations), the "Copy format" choice (the copy formats, then the copy
// templates, listed afresh each time it opens), the "Copy color" command that
// copies the active colour in the chosen one, and the "Copy the picked colour" switch.

#include "color/CopyChoice.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

class TCopyFormatMenu : public QObject {
    Q_OBJECT

public:
    /// Adds the CSS forms to CopyAs, and "Copy color", "Copy format" and "Copy the
    /// picked colour" to ColorMenu right after CopyAs; the actions belong to Window.
    TCopyFormatMenu(QWidget *Window, QMenu *ColorMenu, QMenu *CopyAs);

    /// "Copy color" (Ctrl+Alt+C anywhere in the window): the active colour in the copy format.
    QAction *actCopyColor = nullptr;
    /// "Copy the picked colour": a pick puts its colour on the clipboard at once.
    QAction *actCopyPickedColor = nullptr;
    /// "Copy format": one checkable entry per format and per copy template.
    QMenu *mnuCopyFormat = nullptr;

    /// Where "Copy format" reads the copy templates' texts from when it opens.
    void SetTemplateSource(std::function<QStringList()> Texts) { FTemplateTexts = std::move(Texts); }

    const TCopyChoice &CopyChoice() const { return FChoice; }
    void SetCopyChoice(const TCopyChoice &Choice);
    /// Template Index is gone: a choice of it falls back to the default format, a choice
    /// of a later one follows it.
    void TemplateRemoved(qsizetype Index);
    bool CopyPickedColor() const;
    void SetCopyPickedColor(bool Value);

    /// Brings the template entries of "Copy format" up to date (done when it opens).
    void RebuildTemplateEntries();
    /// The template entries of "Copy format", in order (after RebuildTemplateEntries).
    const QList<QAction *> &TemplateEntries() const { return FTemplateEntries; }

signals:
    /// Copy the active colour as Choice ("Copy color" or a CSS entry of "Copy as").
    void CopyRequested(const TCopyChoice &Choice);

private:
    void CheckChoice();

    QActionGroup *FFormats;
    QAction *FTemplateSeparator = nullptr;
    QList<QAction *> FTemplateEntries;
    std::function<QStringList()> FTemplateTexts;
    TCopyChoice FChoice;
};
