#pragma once

// The copy formats in the Color menu: the CSS entries of "Copy as" (besides the
// nine notations), the "Copy format" choice, the "Copy color" command that copies
// the active colour in it, and the "Copy the picked colour" switch.

#include "color/CopyFormats.h"

#include <QObject>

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
    /// "Copy format": one checkable entry per format.
    QMenu *mnuCopyFormat = nullptr;

    TCopyFormat CopyFormat() const { return FCopyFormat; }
    void SetCopyFormat(TCopyFormat Format);
    bool CopyPickedColor() const;
    void SetCopyPickedColor(bool Value);

signals:
    /// Copy the active colour in Format ("Copy color" or a CSS entry of "Copy as").
    void CopyRequested(TCopyFormat Format);

private:
    QActionGroup *FFormats;
    TCopyFormat FCopyFormat = DefaultCopyFormat;
};
