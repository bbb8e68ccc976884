#pragma once

// The "Notations" tab: the modern notations of the active colour (OKLCH, OKLab,
// Lab, LCh, HWB, HSV, XYZ, Display P3, linear sRGB, the nearest name), each
// with an editable text, a Set and a Copy button as the nine of the left
// column have; the print CMYK row through a chosen ICC profile; and the copy
// templates. Enter in a text sets its colour, Ctrl+Shift+C copies it. While
// the tab is hidden, ShowColor only remembers the colour; the texts follow
// when it is shown, and while it is shown in the next round of events.

#include "color/Color.h"
#include "color/IccCmyk.h"
#include "color/ModernNotations.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCopyTemplatesPanel;
class TQHBasicSpeedButton;

class TNotationsPage : public QWidget {
    Q_OBJECT

public:
    /// Runs a command and shows the message of the project's error it raises.
    using TGuard = std::function<void(const std::function<void()> &)>;
    /// Asks for a profile file, starting at a file or folder; empty when cancelled.
    using TProfileChooser = std::function<QString(const QString &Start)>;

    /// The note beside a colour that a text gave from outside sRGB.
    static inline const QString OutsideSrgbNote = QStringLiteral("outside sRGB, mapped");
    static inline const QString InsideP3Note = QStringLiteral("inside Display P3");
    static inline const QString OutsideP3Note = QStringLiteral("outside Display P3");

    explicit TNotationsPage(QWidget *Parent = nullptr);
    ~TNotationsPage() override;

    /// Without a guard, commands run unguarded (their errors propagate). The templates share it.
    void SetGuard(TGuard Guard);
    /// Without a chooser, the standard file dialog asks.
    void SetProfileChooser(TProfileChooser Chooser) { FChooser = std::move(Chooser); }

    /// The active colour. While the tab is visible its texts follow in the next round of
    /// events (several calls before it cost one update); hidden, when it is shown.
    void ShowColor(TColor Color);
    /// Brings the texts up to the last ShowColor now (while visible).
    void FlushColor();
    TColor Color() const { return FColor; }

    QLineEdit *Edit(TModernNotation Notation) const;
    QLabel *Label(TModernNotation Notation) const;
    TQHBasicSpeedButton *SetButton(TModernNotation Notation) const;
    TQHBasicSpeedButton *CopyButton(TModernNotation Notation) const;
    QLabel *Note(TModernNotation Notation) const;

    /// Parses a row's text; EAppError "Cannot convert ..." when it names no colour. The
    /// row's note tells when the text lay outside sRGB (and, for Display P3, outside P3).
    void SetColorFromEdit(TModernNotation Notation);
    /// Raises CopyRequested with the row's text, trimmed.
    void CopyFromEdit(TModernNotation Notation);

    // The print CMYK row.
    QLabel *IccLabel() const { return FIccLabel; }
    QLineEdit *IccEdit() const { return FIccEdit; }
    TQHBasicSpeedButton *IccSetButton() const { return FIccSet; }
    TQHBasicSpeedButton *IccCopyButton() const { return FIccCopy; }
    QPushButton *IccChooseButton() const { return FIccChoose; }
    QLabel *IccNote() const { return FIccNote; }
    /// The profile file in use or remembered; empty when none was chosen.
    const QString &ProfileFileName() const { return FProfileFile; }
    /// Reads and uses the profile; EFileError or EProfileError (the row is left as it was).
    void LoadProfile(const QString &FileName);
    /// LoadProfile for a remembered file: a failure leaves the row without a profile, its
    /// message in the row's note, and keeps the file's name remembered.
    void RestoreProfile(const QString &FileName);
    /// Asks for a profile file and loads it (through the guard).
    void ChooseProfile();
    /// The CMYK text through the profile; EAppError when no profile is in use or it does not parse.
    void SetColorFromIcc();
    void CopyFromIcc();

    TCopyTemplatesPanel *Templates() const { return FTemplates; }

    /// The buttons take the looks and images of the left column's "OK" and copy buttons.
    void CopyButtonLooks(const TQHBasicSpeedButton &SetLook, const TQHBasicSpeedButton &CopyLook);

signals:
    void ColorEntered(TColor Color);
    void CopyRequested(const QString &Text);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    struct TRow {
        QLabel *Label = nullptr;
        QLineEdit *Edit = nullptr;
        TQHBasicSpeedButton *SetButton = nullptr;
        TQHBasicSpeedButton *CopyButton = nullptr;
        QLabel *Note = nullptr;
    };

    const TRow &Row(TModernNotation Notation) const;
    void Run(const std::function<void()> &Command) const;
    void Refresh();
    void PostedRefresh();
    void ShowProfileState();
    void BindRowKeys(QLineEdit &Edit, TQHBasicSpeedButton &SetButton, TQHBasicSpeedButton &CopyButton);

    std::array<TRow, ModernNotationTable.size()> FRows;
    QScrollArea *FScroll = nullptr;
    QLabel *FIccLabel = nullptr;
    QLineEdit *FIccEdit = nullptr;
    TQHBasicSpeedButton *FIccSet = nullptr;
    TQHBasicSpeedButton *FIccCopy = nullptr;
    QPushButton *FIccChoose = nullptr;
    QLabel *FIccNote = nullptr;
    TCopyTemplatesPanel *FTemplates = nullptr;

    TColor FColor = clBlack;
    bool FStale = true;
    bool FRefreshPosted = false;
    // The row whose text gave FNoteColor, and that colour: its note stays while it is active.
    int FNoteRow = -1;
    TColor FNoteColor = clNone;

    std::optional<TIccCmyk> FProfile;
    QString FProfileFile;
    TGuard FGuard;
    TProfileChooser FChooser;
};
