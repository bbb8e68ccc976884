#include "ProgramRunner.h"

#include "TestFiles.h"
#include "palette/ColorPalette.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";

// The colours a palette file holds, all groups in order; empty when it holds no palette.
QList<TColor> ReadColors(const QString &FileName)
{
    TColorPalette Palette;
    QList<TColor> Colors;
    if (!Palette.TryLoadFromFile(FileName))
        return Colors;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G)
        for (int I = 0; I < Palette.GetColorGroup(G).Count(); ++I)
            Colors << Palette.GetColorGroup(G).GetColorItem(I).Color;
    return Colors;
}

// Clicks into the window where nothing happens and presses Esc until the
// question about unsaved changes shows; its texts, or empty.
QStringList EscapeToTheQuestion(const TProgramRunner &Runner, const QPoint &Neutral)
{
    for (int Attempt = 0; Attempt < 10; ++Attempt) {
        TProgramRunner::ClickAt(Neutral);
        TProgramRunner::Xdotool({"key", "Escape"});
        const QString Texts = Runner.Probe("texts", {}, 6000);
        if (!Texts.isEmpty())
            return Texts.split(u'\n');
    }
    return {};
}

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
    void ChangedPaletteIsSavedOnlyWhenTheQuestionSaysYes();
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

void tst_MainProgram::ChangedPaletteIsSavedOnlyWhenTheQuestionSaysYes()
{
    TProgramRunner Runner;
    QVERIFY(Runner.IsValid());
    const QString Bus = Runner.StartAccessibilityBus();
    QVERIFY2(Bus.isEmpty(), qPrintable(Bus));
    const QString Path = Runner.Folder() + "/warm.hueset";
    const QList<TColor> Colors = {RgbToColor(200, 40, 10), RgbToColor(230, 120, 20),
                                  RgbToColor(250, 210, 60)};
    {
        TColorPalette Palette;
        TColorGroup &Group = Palette.AddGroup("Warm");
        for (TColor Color : Colors)
            Group.AddColor(Color, "warm");
        Palette.SaveToJsonFile(Path, false);
    }
    QVERIFY2(Runner.Start({Path}), qPrintable(Runner.Log()));
    const QString Title = "Hueset 1.0 BETA 2 - " + Path;
    QCOMPARE(Runner.WindowName(), Title);
    QCOMPARE(Runner.Probe("rows", {"Color Palette"}), QString("3"));

    // The add button puts the current colour (#333333 on a first run) at the end.
    const QPoint Add = Runner.AccessibleCentre("Add selected color to current palette");
    QVERIFY2(Add.x() >= 0, qPrintable(Runner.Log()));
    TProgramRunner::ClickAt(Add);
    QTRY_COMPARE_WITH_TIMEOUT(Runner.WindowName(), Title + " *", 10000);
    QCOMPARE(Runner.Probe("rows", {"Color Palette"}), QString("4"));

    // Esc asks; Cancel keeps the window, the change and the file as they were.
    const QPoint Neutral = Runner.AccessibleCentre("Color name:");
    QStringList Question = EscapeToTheQuestion(Runner, Neutral);
    QVERIFY2(Question.contains("Save changes to the color palette?"), qPrintable(Question.join(" | ")));
    QCOMPARE(Runner.Probe("press", {"Cancel"}), QString("pressed"));
    QTest::qWait(300);
    QVERIFY(Runner.IsRunning());
    QCOMPARE(Runner.WindowName(), Title + " *");
    QCOMPARE(ReadColors(Path), Colors);

    // Esc again, Yes: the file holds the added colour and the program ends.
    Question = EscapeToTheQuestion(Runner, Neutral);
    QVERIFY2(Question.contains("Save changes to the color palette?"), qPrintable(Question.join(" | ")));
    QCOMPARE(Runner.Probe("press", {"Yes"}), QString("pressed"));
    QVERIFY2(Runner.WaitForExit(10000), qPrintable(Runner.Log()));
    QCOMPARE(ReadColors(Path), Colors + QList<TColor>{RgbToColor(51, 51, 51)});
}

QTEST_GUILESS_MAIN(tst_MainProgram)
#include "tst_MainProgram.moc"
