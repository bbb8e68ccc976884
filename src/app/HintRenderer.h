#pragma once

// The one hint renderer of the program. Hint texts are kept exactly as the
// program builds them; only when a hint is shown is it turned into the rich
// text Qt draws: font sizes in points (not HTML's 1-7 scale), design faces
// mapped to installed ones, blanks and line ends kept.

#include <QObject>
#include <QString>

class QWidget;

/// On a widget whose hint is a short word or two: true makes the shown hint add the widget's
/// accessible description on a line of its own, so the hint says what it does in full.
inline constexpr char HintAddsDescriptionProperty[] = "hintAddsDescription";

/// The hint text shown for Widget: its tool tip, and its accessible description when
/// HintAddsDescriptionProperty is set and there is one.
QString ShownHint(const QWidget &Widget);

/// Sets Widget's accessible description and marks its hint to show it.
void AddHintDescription(QWidget &Widget, const QString &Description);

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
