#include "ProgramRunner.h"

#include "TestFiles.h"
#include "palette/ColorPalette.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTest>

#include <cstdio>

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";

// The colours a palette file holds, all groups in order; empty when it holds no palette.
QList<TColor> ReadColors(const QString &FileName)
{
    TColorPalette palette;
    QList<TColor> colors;
    if (!palette.TryLoadFromFile(FileName))
        return colors;
    for (int g = 0; g < palette.ColorGroupCount(); ++g)
        for (int i = 0; i < palette.GetColorGroup(g).Count(); ++i)
            colors << palette.GetColorGroup(g).GetColorItem(i).Color;
    return colors;
}

// Clicks into the window where nothing happens and presses Esc until the
// question about unsaved changes shows; its texts, or empty.
QStringList EscapeToTheQuestion(const TProgramRunner &Runner, const QPoint &Neutral)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        TProgramRunner::ClickAt(Neutral);
        TProgramRunner::Xdotool({"key", "Escape"});
        const QString texts = Runner.Probe("texts", {}, 6000);
        if (!texts.isEmpty())
            return texts.split(u'\n');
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
    void StartUpBoxComesOverTheWindow_data();
    void StartUpBoxComesOverTheWindow();
    void WindowComesBackWhereItWasLeft();
    void UnreachableBoundsGiveTheDesignSizeCentred();
    void BoundsOfALargerScaleComeBackOnTheScreen();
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
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(!QFile::exists(runner.IniPath()));
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QCOMPARE(runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    const QByteArray ini = ReadAll(runner.IniPath());
    QVERIFY2(ini.startsWith(Bom + "[MAIN]\r\nMoreColorConv=1\r\nLastColor=#333333\r\n\r\n"), ini.constData());
}

void tst_MainProgram::NextRunReadsMainSectionBack()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QByteArray before =
        Bom + "[Notes]\r\nKept=yes\r\n\r\n[MAIN]\r\nMoreColorConv=0\r\nLastColor=#FF6600\r\n\r\n";
    QVERIFY(WriteAll(runner.IniPath(), before));
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    const QByteArray after = ReadAll(runner.IniPath());
    QVERIFY2(after.startsWith(before), after.constData());
}

void tst_MainProgram::MissingFileOnCommandLineIsIgnored()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY2(runner.Start({runner.Folder() + "/missing.hueset"}), qPrintable(runner.Log()));
    QCOMPARE(runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::StartUpBoxComesOverTheWindow_data()
{
    QTest::addColumn<QByteArray>("Argument");
    QTest::addColumn<QString>("Text");
    QTest::newRow("broken palette") << QByteArray("broken.hueset")
                                    << "Could not load the color palette from the file \"broken.hueset\".";
    QTest::newRow("name not in UTF-8")
        << QByteArray("latin1-\xe9.gpl")
        << "The name \"latin1-\\xe9.gpl\" is not valid UTF-8 and cannot be used.";
}

// A palette on the command line that cannot be used is reported in a box over the shown main
// window (the window does not wait, hidden, until the box is answered), and nothing is opened.
void tst_MainProgram::StartUpBoxComesOverTheWindow()
{
    QFETCH(QByteArray, Argument);
    QFETCH(QString, Text);
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(WriteAll(runner.Folder() + "/broken.hueset", "{\"Palette\": ["));
    // The Latin-1 name exists too, so that only its name can keep it from opening.
    const QByteArray latin1 = QFile::encodeName(runner.Folder()) + "/latin1-\xe9.gpl";
    QFile file;
    QVERIFY(
        file.open(std::fopen(latin1.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    file.write("GIMP Palette\n1 2 3 one\n");
    file.close();
    const QString bus = runner.StartAccessibilityBus();
    QVERIFY2(bus.isEmpty(), qPrintable(bus));
    QVERIFY2(runner.StartWithBytes(Argument), qPrintable(runner.Log()));
    QCOMPARE(runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QStringList boxes;
    QTRY_VERIFY_WITH_TIMEOUT(!(boxes = runner.OtherWindows()).isEmpty(), 10000);
    QCOMPARE(boxes.size(), 1);
    const QString geometry = TProgramRunner::Xdotool({"getwindowgeometry", "--shell", boxes.front()}) + u'\n';
    const auto value = [&](const char *Key) {
        return geometry.section(QString(Key) + u'=', 1).section(u'\n', 0, 0).toInt();
    };
    const QRect box(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    QVERIFY2(runner.WindowGeometry().contains(box.center()), qPrintable(geometry));
    QString texts;
    QTRY_VERIFY_WITH_TIMEOUT((texts = runner.Probe("texts", {}, 6000)).contains(Text), 20000);
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::WindowComesBackWhereItWasLeft()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QCOMPARE(runner.WindowGeometry().size(), QSize(1048, 704));
    TProgramRunner::Xdotool({"windowmove", runner.WindowId(), "210", "140"});
    TProgramRunner::Xdotool({"windowsize", runner.WindowId(), "900", "620"});
    QTRY_COMPARE(runner.WindowGeometry(), QRect(210, 140, 900, 620));
    // The place kept is the frame's, where a window manager draws one; the size the window's.
    const QMargins frame = runner.FrameExtents();
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
    const QByteArray ini = ReadAll(runner.IniPath());
    QVERIFY2(
        ini.contains("[FormMain]\r\nFormMain.Maximized=0\r\nFormMain.Width=900\r\nFormMain.Height=620\r\n"
                     "FormMain.Left=" +
                     QByteArray::number(210 - frame.left()) +
                     "\r\nFormMain.Top=" + QByteArray::number(140 - frame.top()) + "\r\n"),
        ini.constData());

    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QTRY_COMPARE(runner.WindowGeometry(), QRect(210, 140, 900, 620));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::UnreachableBoundsGiveTheDesignSizeCentred()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(WriteAll(runner.IniPath(), "[FormMain]\r\nFormMain.Left=-50000\r\nFormMain.Top=40\r\n"
                                       "FormMain.Width=100000\r\nFormMain.Height=0\r\n"));
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    const QRect bounds = runner.WindowGeometry();
    QCOMPARE(bounds.size(), QSize(1048, 704));
    // Centred on the test server's screen, whatever its size.
    const QString screen = TProgramRunner::Xdotool({"getdisplaygeometry"});
    const QStringList size = screen.split(' ');
    QCOMPARE(size.size(), 2);
    // The place is chosen before a window manager adds its frame, which can move the
    // window by as much as the frame is thick.
    const QMargins frame = runner.FrameExtents();
    QVERIFY(std::abs(bounds.center().x() - size[0].toInt() / 2) <= 2 + frame.left() + frame.right());
    QVERIFY(std::abs(bounds.center().y() - size[1].toInt() / 2) <= 2 + frame.top() + frame.bottom());
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::BoundsOfALargerScaleComeBackOnTheScreen()
{
    // Kept by a run at scale factor 2 on the test server's screen, whatever its size.
    const QStringList size = TProgramRunner::Xdotool({"getdisplaygeometry"}).split(' ');
    QCOMPARE(size.size(), 2);
    const QSize screen(size[0].toInt(), size[1].toInt());
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(WriteAll(runner.IniPath(), QStringLiteral("[FormMain]\r\nFormMain.Left=0\r\nFormMain.Top=0\r\n"
                                                      "FormMain.Width=%1\r\nFormMain.Height=%2\r\n")
                                           .arg(2 * screen.width())
                                           .arg(2 * screen.height() - 40)
                                           .toUtf8()));
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    const QRect bounds = runner.WindowGeometry();
    QVERIFY2(bounds.width() <= screen.width() && bounds.height() <= screen.height(),
             qPrintable(QDebug::toString(bounds)));
    QVERIFY2(QRect(QPoint(0, 0), screen).intersects(bounds), qPrintable(QDebug::toString(bounds)));
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::FolderInPlaceOfTheSettingsFileKeepsStartUpQuiet()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    QVERIFY(QDir(runner.Folder()).mkdir("hueset.ini"));
    // A message box during start-up would hold the window back until answered.
    QVERIFY2(runner.Start(), qPrintable(runner.Log()));
    QCOMPARE(runner.WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(runner.WindowGeometry().size(), QSize(1048, 704));
    // Closing reports the failed save in one box; Esc answers it and the program ends.
    QVERIFY2(runner.QuitWithEscape(), qPrintable(runner.Log()));
}

void tst_MainProgram::ChangedPaletteIsSavedOnlyWhenTheQuestionSaysYes()
{
    TProgramRunner runner;
    QVERIFY(runner.IsValid());
    const QString bus = runner.StartAccessibilityBus();
    QVERIFY2(bus.isEmpty(), qPrintable(bus));
    const QString path = runner.Folder() + "/warm.hueset";
    const QList<TColor> colors = {RgbToColor(200, 40, 10), RgbToColor(230, 120, 20),
                                  RgbToColor(250, 210, 60)};
    {
        TColorPalette palette;
        TColorGroup &group = palette.AddGroup("Warm");
        for (TColor color : colors)
            group.AddColor(color, "warm");
        palette.SaveToJsonFile(path, false);
    }
    QVERIFY2(runner.Start({path}), qPrintable(runner.Log()));
    const QString title = "Hueset 1.0 BETA 2 - " + path;
    QCOMPARE(runner.WindowName(), title);
    QCOMPARE(runner.Probe("rows", {"Color Palette"}), QString("3"));

    // The add button puts the current colour (#333333 on a first run) at the end.
    const QPoint add = runner.AccessibleCentre("Add selected color to current palette");
    QVERIFY2(add.x() >= 0, qPrintable(runner.Log()));
    TProgramRunner::ClickAt(add);
    QTRY_COMPARE_WITH_TIMEOUT(runner.WindowName(), title + " *", 10000);
    QCOMPARE(runner.Probe("rows", {"Color Palette"}), QString("4"));

    // Esc asks; Cancel keeps the window, the change and the file as they were.
    const QPoint neutral = runner.AccessibleCentre("Color name:");
    QStringList question = EscapeToTheQuestion(runner, neutral);
    QVERIFY2(question.contains("Save changes to the color palette?"), qPrintable(question.join(" | ")));
    QCOMPARE(runner.Probe("press", {"Cancel"}), QString("pressed"));
    QTest::qWait(300);
    QVERIFY(runner.IsRunning());
    QCOMPARE(runner.WindowName(), title + " *");
    QCOMPARE(ReadColors(path), colors);

    // Esc again, Yes: the file holds the added colour and the program ends.
    question = EscapeToTheQuestion(runner, neutral);
    QVERIFY2(question.contains("Save changes to the color palette?"), qPrintable(question.join(" | ")));
    QCOMPARE(runner.Probe("press", {"Yes"}), QString("pressed"));
    QVERIFY2(runner.WaitForExit(10000), qPrintable(runner.Log()));
    QCOMPARE(ReadColors(path), colors + QList<TColor>{RgbToColor(51, 51, 51)});
}

QTEST_GUILESS_MAIN(tst_MainProgram)
#include "tst_MainProgram.moc"
