// The colour history of the whole program under the test run's X server: colours
// set through the accessibility tree come back newest first after a restart, and
// a click on one makes it active again.

#include "ProgramRunner.h"

#include <QProcess>
#include <QTest>

class tst_MainProgramHistory : public QObject {
    Q_OBJECT

private slots:
    void SetColoursComeBackNewestFirst();
};

void tst_MainProgramHistory::SetColoursComeBackNewestFirst()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the X server of the test run");
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QString started = runner.StartWithAccessibility();
    QVERIFY2(started.isEmpty(), qPrintable(started));

    QString error;
    for (const char *color : {"#FF0000", "#00FF00", "#0000FF"}) {
        runner.Drive({"set-text", "HTML:", color, "press", "Set HTML", "texts", "HTML:"}, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A colour enters the history once it has stayed active a moment.
        QTest::qWait(700);
    }
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));

    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    runner.Drive({"press", "History", "texts", "HTML:"}, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(runner.Probe("items", {"Color history"}).split(u'\n'),
             (QStringList{"#0000FF", "#00FF00", "#FF0000"}));

    const QPoint green = runner.AccessibleCentre("#00FF00");
    QVERIFY(green.x() >= 0);
    TProgramRunner::ClickAt(green);
    QTRY_COMPARE(runner.Drive({"texts", "HTML:"}, error).value("HTML:"), QString("#00FF00"));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgramHistory)
#include "tst_MainProgramHistory.moc"
