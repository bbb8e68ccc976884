#pragma once

// The "SET / COPY  COLOR" section (fpSetColor): nine labelled edits, one per
// colour notation, each with an "OK" button that the window binds to its set
// action and a copy button bound to its copy action, and the More/Less toggle
// that reduces the section to its RGB and HTML band. In an edit, Enter runs the
// row's set action and Ctrl+Shift+C its copy action.

#include "color/Color.h"
#include "color/Notations.h"
#include "controls/FlipPanel.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class TQHBasicSpeedButton;
class TQHPanel;

/// One row of the section: its notation, the names of its controls and of the
/// window's actions its buttons run, and where its edit sits.
struct TConverterRowDef {
    TNotation Notation;
    const char *EditName;
    const char *SetButtonName;
    const char *CopyButtonName;
    const char *SetActionName;
    const char *CopyActionName;
    int X;
    int Y;
    bool InBand; // in the top band pnRgbHtmlBg (always shown) or below it
};

/// The rows in tab order: left to right, top to bottom.
extern const std::array<TConverterRowDef, 9> ConverterRows;

class TConverterPanel : public TQHNxFlipPanel {
    Q_OBJECT

public:
    explicit TConverterPanel(QWidget *Parent = nullptr);

    TQHPanel *pnSetColor;
    TQHPanel *pnRgbHtmlBg;
    TQHBasicSpeedButton *sbtnMoreLess;

    QLineEdit *edRgb;
    QLineEdit *edRgbPercent;
    QLineEdit *edBgr;
    QLineEdit *edHtml;
    QLineEdit *edDelphiHex;
    QLineEdit *edDelphiInt;
    QLineEdit *edCmyk;
    QLineEdit *edHsl;
    QLineEdit *edCppHex;

    QLineEdit *Edit(TNotation Notation) const;
    QLabel *Label(TNotation Notation) const;
    TQHBasicSpeedButton *SetButton(TNotation Notation) const;
    TQHBasicSpeedButton *CopyButton(TNotation Notation) const;

    /// Links each row's "OK" and copy button to the window's action of the
    /// row's name (actSetColor_RGB, actCopyColor_RGB, ...) found among
    /// ActionOwner's children, and declares the edit's keys for them (KeyCommands.h);
    /// rows whose action is missing stay unlinked.
    void BindActions(const QObject &ActionOwner);

    /// Writes the colour into every edit in its canonical notation.
    void ShowColor(TColor Color);

    /// The colour an edit's text names; raises EAppError with the message
    /// Cannot convert "<text>" to color! when it names none.
    TColor ColorFromEdit(TNotation Notation) const;

    /// ColorFromEdit, then ColorEntered with it.
    void SetColorFromEdit(TNotation Notation);

    /// The edit's text as the copy action puts it on the clipboard (trimmed).
    QString CopyText(TNotation Notation) const;

    bool MoreConverters() const { return FMoreConverters; }
    void ShowMoreColorConverters();
    void ShowLessColorConverters();
    void SwitchMoreColorConverters();

    /// The section's height while fully shown.
    static constexpr int FullPanelHeight = 213;
    /// The height of the band that stays in the reduced section.
    static constexpr int BandHeight = 40;

signals:
    void ColorEntered(TColor Color);
    /// The section was switched to its full (true) or reduced (false) form.
    void MoreConvertersChanged(bool More);

private:
    struct TRow {
        QLabel *Label = nullptr;
        QLineEdit *Edit = nullptr;
        TQHBasicSpeedButton *SetButton = nullptr;
        TQHBasicSpeedButton *CopyButton = nullptr;
    };

    const TRow &Row(TNotation Notation) const;
    void BuildRow(const TConverterRowDef &Def, TRow &Row);
    void SetSectionHeight(int Height);
    void SetSecondaryEditsEnabled(bool Enabled);

    std::array<TRow, 9> FRows; // by TNotation
    bool FMoreConverters = true;
};
