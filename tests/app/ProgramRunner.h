#pragma once

// Runs the built program in a private folder on the X server of the test run
// and drives its main window with xdotool; with a private session bus it also
// reads and drives the program's windows through their accessibility tree.

#include <QDir>
#include <QMap>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

class TProgramRunner {
public:
    /// Copies the program into a fresh temporary folder.
    TProgramRunner();
    ~TProgramRunner();

    bool IsValid() const { return FValid; }
    QString Folder() const { return FDir.path(); }
    QString IniPath() const { return FDir.filePath(QStringLiteral("hueset.ini")); }

    /// The environment of the program's next start (the test's own by default).
    void SetEnvironment(const QProcessEnvironment &Environment)
    {
        FProcess.setProcessEnvironment(Environment);
    }
    /// Starts the program and waits until its main window is mapped; false on failure.
    bool Start(const QStringList &Arguments = {});
    /// Start with one argument given as bytes, as a shell passes a file name that is not valid
    /// UTF-8 (the program is started through /bin/sh, which execs it).
    bool StartWithBytes(const QByteArray &Argument);
    /// The X window ids of the program's mapped windows other than the main window.
    QStringList OtherWindows() const;
    /// The running program's process id.
    qint64 ProcessId() const { return FProcess.processId(); }
    /// The X window id of the main window (after Start).
    const QString &WindowId() const { return FWindowId; }
    /// Sends Esc until the program ends; true when it ended with exit code 0.
    bool QuitWithEscape();
    /// Waits until the program ends; true when it ended with exit code 0.
    bool WaitForExit(int TimeoutMs);
    bool IsRunning() const { return FProcess.state() != QProcess::NotRunning; }

    /// Starts a session bus of this runner's own, with the accessibility bus on it, for the
    /// programs started after it; empty when that worked, else what was missing.
    QString StartAccessibilityBus();
    /// The bus above, then the program started as a user starts it (on the platform of its
    /// own choice); empty when both worked, else why not.
    QString StartWithAccessibility(const QStringList &Arguments = {});
    /// Runs the accessibility probe (tests/app/atspi_probe.py) on the program with Command
    /// ("rows", "centre", "press", "texts", "items") and Arguments; its trimmed output, empty on failure.
    QString Probe(const QString &Command, const QStringList &Arguments = {}, int TimeoutMs = 20000) const;
    /// Runs the probe's "drive" Steps on the program ("set-text NAME TEXT", "press NAME", last
    /// "texts NAME..."): the texts read by name; Error is empty when every step worked.
    QMap<QString, QString> Drive(const QStringList &Steps, QString &Error, int TimeoutMs = 60000) const;
    /// The screen centre of the program's object with that accessible name (and the role
    /// named Role, such as "combo box", when given), or (-1, -1).
    QPoint AccessibleCentre(const QString &Name, const QString &Role = {}) const;
    /// Whether the program shows a window whose title matches the pattern (xdotool --name).
    bool ShowsWindow(const QString &TitlePattern) const;
    /// A left click at a point of the screen.
    static void ClickAt(QPoint ScreenPoint);

    /// Runs xdotool; the output with white space trimmed, empty on failure.
    static QString Xdotool(const QStringList &Arguments, int TimeoutMs = 10000);
    /// The window's title, from the X server.
    QString WindowName() const;
    /// The window's place and size as the X server reports them (without a window
    /// manager's frame).
    QRect WindowGeometry() const;
    /// The frame a window manager puts around the window; none without one.
    QMargins FrameExtents() const;

    QString Log() const;

private:
    bool Start(const QStringList &Arguments, const QString &Program);
    /// Runs the probe with Command; its output, and in Ok whether it ended well in time.
    QString RunProbe(const QString &Command, const QStringList &Arguments, int TimeoutMs, bool &Ok) const;

    QTemporaryDir FDir;
    QProcess FProcess;
    QProcess FBus;
    QString FBusAddress;
    QString FWindowId;
    bool FValid = false;
};
