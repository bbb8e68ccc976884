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
    QProcess tool;
    tool.setProcessEnvironment(Environment);
    tool.start(Program, Arguments);
    if (!tool.waitForFinished(TimeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The nine notations as hueset-cli prints them for Text: label -> text.
QMap<QString, QString> CliNotations(const QString &Text)
{
    QMap<QString, QString> notations;
    const QString out = RunTool(QStringLiteral(HUESET_CLI_PATH), {"convert", Text}, QProcessEnvironment());
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0)
            notations.insert(line.left(colon + 1), line.mid(colon + 2).trimmed());
    }
    return notations;
}

} // namespace

class tst_MainProgramColors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void TypedColourIsSetCopiedAndComesBack();
    void EnterWithAnotherReadingsTextSaysWhy_data();
    void EnterWithAnotherReadingsTextSaysWhy();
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
    const QMap<QString, QString> expected = CliNotations("rgb(12, 34, 56)");
    QCOMPARE(expected.size(), 9);
    QCOMPARE(expected.value("HTML:"), QString("#0C2238"));
    const QStringList labels = expected.keys();

    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    // A session bus of this test alone, so that no other program answers.
    const QString bus = runner.StartAccessibilityBus();
    QVERIFY2(bus.isEmpty(), qPrintable(bus));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM"); // the program's own choice, as a user starts it
    runner.SetEnvironment(environment);
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QString error;
    const QMap<QString, QString> shown =
        runner.Drive(QStringList{"set-text", "RGB:", "rgb(12, 34, 56)", "press", "Set RGB", "press",
                                 "Copy HTML", "texts"} +
                         labels,
                     error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(shown, expected);
    // The clipboard as another program sees it.
    QCOMPARE(RunTool("xclip", {"-o", "-selection", "clipboard"}, QProcessEnvironment::systemEnvironment()),
             QString("#0C2238"));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    QVERIFY(ReadAll(runner.IniPath()).contains("[MAIN]\r\nMoreColorConv=1\r\nLastColor=#0C2238\r\n"));

    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    const QMap<QString, QString> back = runner.Drive(QStringList{"texts"} + labels, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(back, expected);
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgramColors::EnterWithAnotherReadingsTextSaysWhy_data()
{
    QTest::addColumn<QString>("Edit");
    QTest::addColumn<QString>("Typed");
    QTest::newRow("CSS name in RGB") << "RGB:"
                                     << "rebeccapurple";
    QTest::newRow("CSS hex in RGB") << "RGB:"
                                    << "#3366cc";
}

void tst_MainProgramColors::EnterWithAnotherReadingsTextSaysWhy()
{
    // Typed and entered from the keyboard, as a user does: the edit's notation rejects the text
    // that a paste would take, and the program says so.
    QFETCH(QString, Edit);
    QFETCH(QString, Typed);
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QString bus = runner.StartAccessibilityBus();
    QVERIFY2(bus.isEmpty(), qPrintable(bus));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    runner.SetEnvironment(environment);
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    const QPoint edit = runner.AccessibleCentre(Edit);
    QVERIFY2(edit.x() >= 0, qPrintable(runner.Log()));
    TProgramRunner::ClickAt(edit);
    TProgramRunner::Xdotool({"key", "ctrl+a"});
    TProgramRunner::Xdotool({"type", "--delay", "20", Typed});
    TProgramRunner::Xdotool({"key", "Return"});
    QStringList texts;
    for (int attempt = 0; attempt < 20 && texts.isEmpty(); ++attempt) {
        const QString shown = runner.Probe("texts", {}, 3000);
        if (!shown.isEmpty())
            texts = shown.split(u'\n');
    }
    const QString message = "Cannot convert \"" + Typed + "\" to color!";
    QVERIFY2(texts.contains(message), qPrintable(texts.join(" | ")));
    QCOMPARE(runner.Probe("press", {"OK"}), QString("pressed"));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgramColors)
#include "tst_MainProgramColors.moc"
