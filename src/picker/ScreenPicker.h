#pragma once

// TFormScreenPicker, the "Screen Color Picker" dialog: a swatch of the colour
// being picked with its RGB and HTML texts, "OK", "Close" and a button that
// picks again. The main window hides itself while the dialog is up and comes
// back whenever the dialog closes.

#include "color/Color.h"

#include <QDialog>

class QAction;
class TQHPanel;
class TQHPngButton;
class TmbDeskPickerButton;

class TFormScreenPicker : public QDialog {
    Q_OBJECT

public:
    /// MainWindow: the window the dialog is centred on, hidden by Execute and shown again
    /// when the dialog closes; may be nullptr.
    explicit TFormScreenPicker(QWidget *MainWindow = nullptr);

    TQHPanel *pnColor;
    TQHPanel *pnColorCodes;
    TQHPanel *pnBottom;
    TQHPngButton *btnPickColor;
    TQHPngButton *btnClose;
    TQHPngButton *btnOK;
    TmbDeskPickerButton *btnScreenPicker;
    QAction *actOk;
    QAction *actClose;

    /// "Get color from screen": hides the main window, shows the dialog centred on it and starts
    /// a pick as soon as the dialog is up. Returns at once.
    void Execute();

    /// Runs one pick and returns when it has ended; false when a pick already runs or none
    /// could be started (the reason is shown in a message box).
    bool StartPick();
    bool IsPicking() const;

    /// The colour "OK" passes on: the swatch's. clNone until a pick has succeeded.
    TColor Color() const;
    /// True once a pick has succeeded; "OK" is available from then on.
    bool HasColor() const { return FHasColor; }
    /// Caption 0: the RGB text, caption 1: the HTML text; the panel is repainted at once.
    void UpdateColorCaptions(TColor Color);
    /// The RGB and HTML texts shown.
    QString RgbText() const;
    QString HtmlText() const;

    /// Gives "OK", "Close" and the pick button the look of another button (the main window's
    /// "Pick color...").
    void PrepareButtonLooks(const TQHPngButton &Model);

signals:
    /// "OK" with the swatch's colour (never clNone).
    void ColorAccepted(TColor Color);
    /// A pick has taken Color (never clNone); "OK" would pass it on.
    void ColorPicked(TColor Color);
    /// A pick could not run; the message says why.
    void PickFailed(const QString &Message);

private:
    void btnScreenPickerSelColorChange();
    void btnPickColorClick();
    void actOkExecute();
    void actCloseExecute();
    void FormClose();
    void SetSwatch(TColor Color);
    void CentreOnMainWindow();
    void ShowFailure(const QString &Message);

    QWidget *FMainWindow;
    TColor FColorBeforePick = clNone;
    bool FHasColor = false;
};
