#pragma once

// The one hint renderer of the program. Hint texts are kept exactly as the
// program builds them; only when a hint is shown is it turned into the rich
// text Qt draws: font sizes in points (not HTML's 1-7 scale), design faces
// mapped to installed ones, blanks and line ends kept.

#include <QObject>
#include <QString>

class QWidget;

/// The Qt rich text that shows Hint as intended.
QString RenderHint(const QString &Hint);

/// Shows the tool tips of the widgets it is installed on through RenderHint.
class THintRenderer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The application's renderer (created on first use, owned by the application).
    static THintRenderer &Instance();

    /// Renders Widget's hints from now on.
    void Install(QWidget *Widget);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

/// THintRenderer::Instance().Install(Widget).
void InstallHintRenderer(QWidget *Widget);

/// Renders the hints of every widget of the application from now on.
void InstallHintRendererAppWide();
