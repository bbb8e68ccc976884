#include "ProgramRunner.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";

} // namespace

class tst_MainProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void FirstRunWritesMainSection();
    void NextRunReadsMainSectionBack();
    void MissingFileOnCommandLineIsIgnored();
    void WindowComesBackWhereItWasLeft();
    void UnreachableBoundsGiveTheDesignSizeCentred();
    void FolderInPlaceOfTheSettingsFileKeepsStartUpQuiet();
};

void tst_MainProgram::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (DISPLAY)");
    QVERIFY2(!TProgramRunner::Xdotool({"version"}).isEmpty(), "xdotool is missing");
}

void tst_MainProgram::FirstRunWritesMainSection()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    QVERIFY(!QFile::exists(Runner.IniPath()));
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QCOMPARE(Runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
    const QByteArray Ini = ReadAll(Runner.IniPath());
    QVERIFY2(Ini.startsWith(Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n"), Ini.constData());
}

void tst_MainProgram::NextRunReadsMainSectionBack()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    const QByteArray Before =
        Bom + "[Notes]\r\nKept=yes\r\n\r\n[MAIN]\r\nMoreColorConv=0\r\nLastColor=#FF6600\r\n\r\n";
    QVERIFY(WriteAll(Runner.IniPath(), Before));
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
    const QByteArray After = ReadAll(Runner.IniPath());
    QVERIFY2(After.startsWith(Before), After.constData());
}

void tst_MainProgram::MissingFileOnCommandLineIsIgnored()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    QVERIFY2(Runner.Start({Runner.Folder() + "/missing.hueset"}), qPrintable(Runner.Log()));
    QCOMPARE(Runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

void tst_MainProgram::WindowComesBackWhereItWasLeft()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QCOMPARE(Runner.WindowGeometry().size(), QSize(1048, 704));
    TProgramRunner::Xdotool({"windowmove", Runner.WindowId(), "210", "140"});
    TProgramRunner::Xdotool({"windowsize", Runner.WindowId(), "900", "620"});
    QTRY_COMPARE(Runner.WindowGeometry(), QRect(210, 140, 900, 620));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
    const QByteArray Ini = ReadAll(Runner.IniPath());
    QVERIFY2(
        Ini.contains("[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=900\r\nFormMain.Height=620\r\n"
                     "FormMain.Left=210\r\nFormMain.Top=140\r\n"),
        Ini.constData());

    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QTRY_COMPARE(Runner.WindowGeometry(), QRect(210, 140, 900, 620));
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

void tst_MainProgram::UnreachableBoundsGiveTheDesignSizeCentred()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    QVERIFY(WriteAll(Runner.IniPath(), "[FormMain]\r\nFormMain.Left=-50000\r\nFormMain.Top=40\r\n"
                                       "FormMain.Width=100000\r\nFormMain.Height=0\r\n"));
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    const QRect Bounds = Runner.WindowGeometry();
    QCOMPARE(Bounds.size(), QSize(1048, 704));
    // Centred on the test server's screen, whatever its size.
    const QString Screen = TProgramRunner::Xdotool({"getdisplaygeometry"});
    const QStringList Size = Screen.split(' ');
    QCOMPARE(Size.size(), 2);
    QVERIFY(std::abs(Bounds.center().x() - Size[0].toInt() / 2) <= 2);
    QVERIFY(std::abs(Bounds.center().y() - Size[1].toInt() / 2) <= 2);
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

void tst_MainProgram::FolderInPlaceOfTheSettingsFileKeepsStartUpQuiet()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    QVERIFY(QDir(Runner.Folder()).mkdir("hueset.ini"));
    // A message box during start-up would hold the window back until answered.
    QVERIFY2(Runner.Start(), qPrintable(Runner.Log()));
    QCOMPARE(Runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(Runner.WindowGeometry().size(), QSize(1048, 704));
    // Closing reports the failed save in one box; Esc answers it and the program ends.
    QVERIFY2(Runner.QuitWithEscape(), qPrintable(Runner.Log()));
}

QTEST_GUILESS_MAIN(tst_MainProgram)
#include "tst_MainProgram.moc"
