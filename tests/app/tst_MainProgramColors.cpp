// The colour side of the whole program under the test run's X server, driven
// through AT-SPI by the accessible names of its controls, on the runner's private
// D-Bus session; the clipboard is read from outside with xclip.

#include "ProgramRunner.h"

#include "TestFiles.h"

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
    void TypedColourIsSetCopiedAndComesBack();
};

void tst_MainProgramColors::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (DISPLAY)");
    QVERIFY2(!TProgramRunner::Xdotool({"version"}).isEmpty(), "xdotool is missing");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing");
    QCOMPARE(RunTool("/usr/bin/python3", {"-c", "import pyatspi; print('ok')"},
                     QProcessEnvironment::systemEnvironment())
                 .trimmed(),
             QString("ok"));
}

void tst_MainProgramColors::TypedColourIsSetCopiedAndComesBack()
{
    const QMap<QString, QString> Expected = CliNotations("rgb(12, 34, 56)");
    QCOMPARE(Expected.size(), 9);
    QCOMPARE(Expected.value("HTML:"), QString("#0C2238"));
    const QStringList Labels = Expected.keys();

    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    // A session bus of this test alone, so that no other program answers.
    const QString Bus = Runner.StartAccessibilityBus();
    QVERIFY2(Bus.isEmpty(), qPrintable(Bus));
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove("QT_QPA_PLATFORM"); // the program's own choice, as a user starts it
    Runner.SetEnvironment(Environment);
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QString Error;
    const QMap<QString, QString> Shown =
        Runner.Drive(QStringList{"set-text", "RGB:", "rgb(12, 34, 56)", "press", "Set RGB", "press",
                                 "Copy HTML", "texts"} +
                         Labels,
                     Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Shown, Expected);
    // The clipboard as another program sees it.
    QCOMPARE(RunTool("xclip", {"-o", "-selection", "clipboard"}, QProcessEnvironment::systemEnvironment()),
             QString("#0C2238"));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
    QVERIFY(ReadAll(Runner.IniPath()).contains("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#0C2238\r\n"));

    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    const QMap<QString, QString> Back = Runner.Drive(QStringList{"texts"} + Labels, Error);
    QVERIFY2(Error.isEmpty(), qPrintable(Error));
    QCOMPARE(Back, Expected);
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgramColors)
#include "tst_MainProgramColors.moc"
