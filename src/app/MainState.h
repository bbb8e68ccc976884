#pragma once

// The program-wide state of the main window. Each setter compares, stores and
// emits Changed(); the window's title follows that signal, so no writer has to
// remember to update it.

#include <QObject>
#include <QString>

/// The program's name, the application title before the first palette title.
extern const QString AppName;
/// The name with the version, the window caption at start.
extern const QString AppCaption;

/// The window caption and the application title of one state.
struct TMainTitles {
    QString Caption;
    QString ApplicationTitle;
};

/// The titles for a current palette file (empty for none): the caption shows
/// its full path, the application title its file name only; ModifiedMarker
/// follows both while the palette is modified.
TMainTitles MainTitles(const QString &PaletteFileName, bool PaletteModified, const QString &UntitledName,
                       const QString &ModifiedMarker);

class TMainState : public QObject {
    Q_OBJECT

public:
    explicit TMainState(QObject *Parent = nullptr);

    /// Full path of the current palette file; empty while untitled.
    const QString &PaletteFileName() const { return FPaletteFileName; }
    void SetPaletteFileName(const QString &Value);
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool Value);
    bool StayOnTop() const { return FStayOnTop; }
    void SetStayOnTop(bool Value);
    /// The secondary converters of the set/copy panel are shown.
    bool MoreConverters() const { return FMoreConverters; }
    void SetMoreConverters(bool Value);
    /// Shown in the title while no palette file is current.
    const QString &UntitledName() const { return FUntitledName; }
    void SetUntitledName(const QString &Value);
    /// Appended to the title while the palette is modified.
    const QString &ModifiedMarker() const { return FModifiedMarker; }
    void SetModifiedMarker(const QString &Value);

    /// The titles of the present state.
    TMainTitles Titles() const;

signals:
    void Changed();

private:
    template <typename T> void Assign(T &Field, const T &Value);

    QString FPaletteFileName;
    bool FPaletteModified = false;
    bool FStayOnTop = false;
    bool FMoreConverters = true;
    QString FUntitledName = QStringLiteral("UNTITLED");
    QString FModifiedMarker = QStringLiteral(" *");
};
