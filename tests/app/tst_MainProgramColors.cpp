// The colour side of the whole program under the test run's X server, driven
// through AT-SPI by the accessible names of its controls, on a private D-Bus
// session; the clipboard is read from outside with xclip.

#include "ProgramRunner.h"

#include "TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The text a program printed, or empty when it did not end in time.
QString RunTool(const QString &Program, const QStringList &Arguments, const QProcessEnvironment &Environment,
                int TimeoutMs = 30000)
{
    QProcess Tool;
    Tool.setProcessEnvironment(Environment);
    Tool.start(Program, Arguments);
    if (!Tool.waitForFinished(TimeoutMs)) {
        Tool.kill();
        Tool.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(Tool.readAllStandardOutput());
}

const QString Python = QStringLiteral("/usr/bin/python3");
const QString Driver = QStringLiteral(HUESET_ATSPI_DRIVER);

// The nine notations as hueset-cli prints them for Text: label -> text.
QMap<QString, QString> CliNotations(const QString &Text)
{
    QMap<QString, QString> Notations;
    const QString Out = RunTool(QStringLiteral(HUESET_CLI_PATH), {"convert", Text}, QProcessEnvironment());
    for (const QString &Line : Out.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype Colon = Line.indexOf(QStringLiteral(": "));
        if (Colon > 0)
            Notations.insert(Line.left(Colon + 1), Line.mid(Colon + 2).trimmed());
    }
    return Notations;
}

} // namespace

class tst_MainProgramColors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void TypedColourIsSetCopiedAndComesBack();

private:
    /// Runs the driver's steps on the program; the "texts" it reports.
    QMap<QString, QString> Drive(const TProgramRunner &Runner, const QStringList &Steps,
                                 QString &Error) const;

    QProcess FBus;
    QProcessEnvironment FEnvironment = QProcessEnvironment::systemEnvironment();
};

void tst_MainProgramColors::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (DISPLAY)");
    QVERIFY2(!TProgramRunner::Xdotool({"version"}).isEmpty(), "xdotool is missing");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing");
    QCOMPARE(RunTool(Python, {"-c", "import pyatspi; print('ok')"}, FEnvironment).trimmed(), QString("ok"));

    // A session bus of this test alone, so that no other program answers.
    FBus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(FBus.waitForStarted(10000), "dbus-daemon is missing");
    QString Address;
    for (int Round = 0; Round < 100 && !Address.contains(u'\n'); ++Round) {
        FBus.waitForReadyRead(100);
        Address += QString::fromUtf8(FBus.readAllStandardOutput());
    }
    Address = Address.trimmed();
    QVERIFY2(!Address.isEmpty(), "the private session bus gave no address");
    FEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", Address);
    FEnvironment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    FEnvironment.remove("QT_QPA_PLATFORM"); // the program's own choice, as a user starts it
    // Start the accessibility bus before the program looks for it.
    const QString Reply = RunTool(
        "dbus-send",
        {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
        FEnvironment);
    QVERIFY2(Reply.contains("unix:"), qPrintable("no accessibility bus: " + Reply));
}

void tst_MainProgramColors::cleanupTestCase()
{
    if (FBus.state() != QProcess::NotRunning) {
        FBus.terminate();
        if (!FBus.waitForFinished(5000)) {
            FBus.kill();
            FBus.waitForFinished(2000);
        }
    }
}

QMap<QString, QString> tst_MainProgramColors::Drive(const TProgramRunner &Runner, const QStringList &Steps,
                                                    QString &Error) const
{
    const QString Out = RunTool(Python, QStringList{Driver, QString::number(Runner.ProcessId())} + Steps,
                                FEnvironment, 60000);
    const QJsonObject Result = QJsonDocument::fromJson(Out.toUtf8()).object();
    Error = Result.isEmpty() ? "no answer from the driver: " + Out : Result.value("error").toString();
    QMap<QString, QString> Texts;
    const QJsonObject Shown = Result.value("texts").toObject();
    for (auto It = Shown.begin(); It != Shown.end(); ++It)
        Texts.insert(It.key(), It.value().toString());
    return Texts;
}

void tst_MainProgramColors::TypedColourIsSetCopiedAndComesBack()
{
    const QMap<QString, QString> Expected = CliNotations("rgb(12, 34, 56)");
    QCOMPARE(Expected.size(), 9);
    QCOMPARE(Expected.value("HTML:"), QString("#0C2238"));
    const QStringList Labels = Expected.keys();

    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    Runner.SetEnvironment(FEnvironment);
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QString Error;
    const QMap<QString, QString> Shown = Drive(Runner,
                                               QStringList{"set-text", "RGB:", "rgb(12, 34, 56)", "press",
                                                           "Set RGB", "press", "Copy HTML", "texts"} +
                                                   Labels,
                                               Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Shown, Expected);
    // The clipboard as another program sees it.
    QCOMPARE(RunTool("xclip", {"-o", "-selection", "clipboard"}, FEnvironment), QString("#0C2238"));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
    QVERIFY(ReadAll(Runner.IniPath()).contains("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#0C2238\r\n"));

    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    const QMap<QString, QString> Back = Drive(Runner, QStringList{"texts"} + Labels, Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Back, Expected);
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgramColors)
#include "tst_MainProgramColors.moc"
