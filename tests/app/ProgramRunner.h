#pragma once

// Runs the built program in a private folder on the X server of the test run
// and drives its main window with xdotool.

#include <QDir>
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
    /// The running program's process id.
    qint64 ProcessId() const { return FProcess.processId(); }
    /// The X window id of the main window (after Start).
    const QString &WindowId() const { return FWindowId; }
    /// Sends Esc until the program ends; true when it ended with exit code 0.
    bool QuitWithEscape();

    /// Runs xdotool; the output with white space trimmed, empty on failure.
    static QString Xdotool(const QStringList &Arguments, int TimeoutMs = 10000);
    /// The window's title, from the X server.
    QString WindowName() const;
    /// The window's place and size as the X server reports them.
    QRect WindowGeometry() const;

    QString Log() const;

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    QString FWindowId;
    bool FValid = false;
};
