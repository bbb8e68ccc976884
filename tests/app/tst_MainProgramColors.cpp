// The colour side of the whole program under the test run's X server, driven
// through AT-SPI by the accessible names of its controls, on the runner's private
// D-Bus session; the clipboard is read from outside with xclip.

#include "ProgramRunner.h"

#include "TestFiles.h"

#include <QJsonArray>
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
    void IndicatorClicksCopyAndOpenNoMenu();
    void ColourBoxIsFoundByItsLabel();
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
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));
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
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));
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

void tst_MainProgramColors::IndicatorClicksCopyAndOpenNoMenu()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    const auto shownWindows = [&runner] {
        return TProgramRunner::Xdotool(
                   {"search", "--onlyvisible", "--pid", QString::number(runner.ProcessId())})
            .split(u'\n', Qt::SkipEmptyParts);
    };
    QCOMPARE(shownWindows().size(), 1);

    // Real button presses from outside, as a user clicks; the start colour is Gray 80%.
    struct TClick {
        const char *Indicator;
        const char *Button;
        const char *Copied;
    };
    for (const TClick &click :
         {TClick{"Active color", "3", "#333333"}, TClick{"Active color", "1", "051,051,051"},
          TClick{"Inverted color", "3", "#CCCCCC"}, TClick{"Inverted color", "1", "204,204,204"}}) {
        const QString what = QStringLiteral("%1, button %2").arg(click.Indicator, click.Button);
        const QPoint centre = runner.AccessibleCentre(click.Indicator);
        QVERIFY2(centre.x() >= 0, qPrintable(what));
        QProcess set;
        set.start("xclip", {"-i", "-selection", "clipboard"});
        QVERIFY(set.waitForStarted());
        set.write("before");
        set.closeWriteChannel();
        QVERIFY(set.waitForFinished());
        QTRY_COMPARE(RunTool("xclip", {"-o", "-selection", "clipboard"}, system), QString("before"));
        TProgramRunner::Xdotool(
            {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", click.Button});
        QTRY_COMPARE_WITH_TIMEOUT(RunTool("xclip", {"-o", "-selection", "clipboard"}, system),
                                  QString::fromLatin1(click.Copied), 5000);
        // No menu of the window over the indicators: the program shows its window alone.
        QTest::qWait(300);
        QVERIFY2(shownWindows().size() == 1, qPrintable(what));
    }
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgramColors::ColourBoxIsFoundByItsLabel()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // By its label's text, not by the row it holds; its rows as the box shows them.
    const QJsonObject box =
        QJsonDocument::fromJson(runner.Probe("describe", {"Color:", "combo box"}).toUtf8()).object();
    QCOMPARE(box.value("role").toString(), QString("combo box"));
    const QJsonObject row =
        QJsonDocument::fromJson(runner.Probe("describe", {"051,051,051 - Gray 80%", "list item"}).toUtf8())
            .object();
    QCOMPARE(row.value("role").toString(), QString("list item"));

    // The add/replace section as a screen reader reports it, in the section's body (20 pixels
    // under its top): the edit and the check box at their design places.
    const auto extents = [&runner](const char *Name, const char *Role) {
        const QJsonArray box = QJsonDocument::fromJson(runner.Probe("describe", {Name, Role}).toUtf8())
                                   .object()
                                   .value("extents")
                                   .toArray();
        return box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt())
                               : QRect();
    };
    const QRect section = extents("ADD / REPLACE  COLOR", "panel");
    // Under the 25-pixel menu bar, the 32-pixel toolbar and the two sections above it.
    QCOMPARE(section.topLeft() - runner.WindowGeometry().topLeft(), QPoint(0, 25 + 32 + 87 + 213));
    const QPoint body = section.topLeft() + QPoint(0, 20);
    QCOMPARE(extents("Color name:", "text").translated(-body), QRect(11, 21, 385, 21));
    QCOMPARE(extents("Allow duplicates", "check box").topLeft() - body, QPoint(11, 82));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgramColors)
#include "tst_MainProgramColors.moc"
