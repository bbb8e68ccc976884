#pragma once

// Keeps a window's place and size, and chosen properties of its check boxes,
// combo boxes, line edits, radio buttons and text edits, in an INI file. Keys
// are built from the controls' object names. Which properties travel is chosen
// per kind of control by one set of flags for loading and one for storing.

#include "storage/TextEncoding.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;
class TQHMemIniFile;

enum TQHTextEncoding {
    teASCII,
    teANSI,
    teUnicode,
    teUTF8,
    teDefault,
};

/// The file encoding a TQHTextEncoding selects (teDefault is the ANSI code page).
TTextEncoding TextEncodingOf(TQHTextEncoding Encoding);

struct TQHControlBasicStorageParams {
    bool Width = false;
    bool Height = false;
    bool Left = false;
    bool Top = false;
    bool Enabled = false;
    bool Visible = false;
    bool Tag = false;
    bool Hint = false;
    bool ShowHint = false;
    bool HelpType = false;
    bool HelpKeyword = false;
    bool HelpContext = false;
};

struct TQHFontStorageParams {
    bool Name = false;
    bool Color = false;
    bool Size = false;
    bool Style = false;
};

struct TQHFormStorageParams {
    TQHControlBasicStorageParams BasicParams{.Width = true, .Height = true, .Left = true, .Top = true};
    bool Maximized = true;
    bool BiDiMode = false;
    bool Caption = false;
    bool Color = false;
    TQHFontStorageParams Font;
};

struct TQHCheckBoxStorageParams {
    TQHControlBasicStorageParams BasicParams;
    TQHFontStorageParams Font;
    bool Caption = false;
    bool AllowGrayed = true;
    bool State = true;
};

struct TQHRadioButtonStorageParams {
    TQHControlBasicStorageParams BasicParams;
    TQHFontStorageParams Font;
    bool Caption = false;
    bool Checked = true;
};

struct TQHEditStorageParams {
    TQHControlBasicStorageParams BasicParams;
    TQHFontStorageParams Font;
    bool Color = false;
    bool MaxLength = false;
    bool NumbersOnly = false;
    bool ReadOnly = false;
    bool Text = true;
    bool TextHint = false;
};

struct TQHComboBoxStorageParams {
    TQHControlBasicStorageParams BasicParams;
    TQHFontStorageParams Font;
    bool Color = false;
    bool ItemIndex = true;
    bool Items = false;
    bool Sorted = false;
    bool Style = false;
    bool Text = true;
    bool TextHint = false;
};

struct TQHMemoStorageParams {
    TQHControlBasicStorageParams BasicParams;
    TQHFontStorageParams Font;
    bool Color = false;
    bool WordWrap = false;
    bool Lines = false;
    bool CompressLines = false;
};

struct TQHStorageParams {
    TQHFormStorageParams Form;
    TQHCheckBoxStorageParams CheckBoxes;
    TQHRadioButtonStorageParams RadioButtons;
    TQHEditStorageParams Edits;
    TQHComboBoxStorageParams ComboBoxes;
    TQHMemoStorageParams Memos;
};

/// Whether a window at Bounds (frame position, client size) can be reached on
/// one of the screen areas: a sensible size and enough of its top strip on a screen.
bool IsReachableWindowBounds(const QRect &Bounds, const QList<QRect> &ScreenAreas);

/// Reachable Bounds fitted to the screen area they land on (the one that shows most of their
/// top strip): a side longer than the area's becomes the area's, and starts where the area
/// does; a side that fits keeps its place, as the reachability rule allows.
QRect FitWindowBoundsToScreen(const QRect &Bounds, const QList<QRect> &ScreenAreas);

class TQHFormIniStorage : public QObject {
    Q_OBJECT

public:
    /// Form defaults to Owner when Owner is a window. The owner calls
    /// LoadFromFile once it has built its controls, before its own set-up.
    /// Storing happens by itself, once: when Form's close handler has accepted
    /// a close, or else when Form is destroyed. (The close is seen through an
    /// event filter that delivers the close event itself, so filters Form had
    /// before this storage do not see it.)
    explicit TQHFormIniStorage(QObject *Owner = nullptr);
    ~TQHFormIniStorage() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    QWidget *Form() const { return FForm; }
    void SetForm(QWidget *Value);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    QString Section() const { return FSection; }
    void SetSection(const QString &Value) { FSection = Value; }
    QString KeyPrefix() const { return FKeyPrefix; }
    void SetKeyPrefix(const QString &Value) { FKeyPrefix = Value; }
    TQHTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TQHTextEncoding Value) { FEncoding = Value; }
    TQHStorageParams &ParamsToLoad() { return FParamsToLoad; }
    const TQHStorageParams &ParamsToLoad() const { return FParamsToLoad; }
    void SetParamsToLoad(const TQHStorageParams &Value) { FParamsToLoad = Value; }
    TQHStorageParams &ParamsToStore() { return FParamsToStore; }
    const TQHStorageParams &ParamsToStore() const { return FParamsToStore; }
    void SetParamsToStore(const TQHStorageParams &Value) { FParamsToStore = Value; }

    /// The executable "<ExeName>" and "<ExeDir>" stand for; the running program by default.
    QString ExeFilePath() const { return FExeFilePath; }
    void SetExeFilePath(const QString &Value) { FExeFilePath = Value; }

    /// FileName trimmed, placeholders expanded.
    QString ExpandedFileName() const;
    /// Section trimmed, placeholders expanded.
    QString ExpandedSection() const;
    /// KeyPrefix trimmed, every blank replaced by "_".
    QString ExpandedKeyPrefix() const;
    /// Text with "<ExeName>", "<ExeDir>" and "<FormName>" replaced, ignoring case.
    QString ExpandPlaceholders(QString Text) const;

    /// Enabled, a Form, and a settings object or a file name that is not blank.
    bool CanStore() const;
    /// The names of Form's controls, depth-first, sorted without regard to case.
    QStringList BuildControlList() const;
    /// The first control of Form, depth-first, with exactly this name.
    QWidget *FindControlByName(const QString &Name) const;

    /// The settings object to read and write instead of the file FileName; its
    /// owner writes it to disk (and calls Store first) and keeps it alive while
    /// this storage may store. Null: the storage reads and writes its own file.
    TQHMemIniFile *IniFile() const { return FIniFile; }
    void SetIniFile(TQHMemIniFile *Value) { FIniFile = Value; }

    /// Reads the window's and its controls' values; fires BeforeLoadIni and AfterLoadIni.
    void LoadFromFile();
    /// Writes the window's and its controls' values, keeping the file's other content.
    void SaveToFile();
    /// The one store of a run: SaveToFile unless it has happened already, then no more
    /// storing (the automatic one on close or destruction included). A failure is logged.
    void Store();

signals:
    void BeforeLoadIni(QObject *Sender);
    void AfterLoadIni(QObject *Sender);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TTextEncoding FileEncoding() const { return TextEncodingOf(FEncoding); }
    void LoadForm(const TQHMemIniFile &Ini);
    void StoreForm(TQHMemIniFile &Ini) const;
    void LoadControl(const TQHMemIniFile &Ini, QWidget *Control) const;
    void StoreControl(TQHMemIniFile &Ini, QWidget *Control) const;

    bool FEnabled = true;
    QPointer<QWidget> FForm;
    QString FFileName;
    QString FSection;
    QString FKeyPrefix;
    TQHTextEncoding FEncoding = teDefault;
    TQHStorageParams FParamsToLoad;
    TQHStorageParams FParamsToStore;
    QString FExeFilePath;
    TQHMemIniFile *FIniFile = nullptr;
    bool FLoading = false;
    bool FStored = false;
};
