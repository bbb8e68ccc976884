// The keyboard of the whole program under the test run's X server and its window
// manager, with real keys from xdotool: Escape goes to what is open first, and the
// shortcuts run their commands.

#include "ProgramRunner.h"

#include "TestFiles.h"
#include "palette/ColorPalette.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString MainTitle = QStringLiteral("^Hueset 1\\.0");

QString Clipboard()
{
    QProcess tool;
    tool.start(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void Key(const QString &Keys)
{
    TProgramRunner::Xdotool({QStringLiteral("key"), Keys});
    QTest::qWait(400);
}

// Writes a palette of three colours into Folder; its path.
QString WriteThreeColors(const QString &Folder)
{
    const QString path = Folder + QStringLiteral("/three.hueset");
    TColorPalette palette;
    TColorGroup &group = palette.AddGroup(QStringLiteral("Three"));
    group.AddColor(RgbToColor(200, 40, 10), QStringLiteral("red"));
    group.AddColor(RgbToColor(20, 160, 40), QStringLiteral("green"));
    group.AddColor(RgbToColor(10, 40, 200), QStringLiteral("blue"));
    palette.SaveToJsonFile(path, false);
    return path;
}

} // namespace

class tst_MainProgramKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void EscapeClosesTheOpenListFirst();
    void EscapeClosesTheMenuFirst();
    void EscapeCancelsTheCellEditFirst();
    void ShortcutsRunTheirCommands();

private:
    /// Still running with its window shown, some time after the last key.
    bool StillShown() const;
    /// A click where nothing happens and a bare Escape: the program ends.
    void VerifyBareEscapeQuits();

    std::unique_ptr<TProgramRunner> FRunner;
    QString FPalette;
};

void tst_MainProgramKeys::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (DISPLAY)");
    QVERIFY2(!TProgramRunner::Xdotool({"version"}).isEmpty(), "xdotool is missing");
    QVERIFY2(!QStandardPaths::findExecutable("xclip").isEmpty(), "xclip is missing");
}

void tst_MainProgramKeys::init()
{
    FRunner = std::make_unique<TProgramRunner>();
    QVERIFY(FRunner->IsValid());
    const QString bus = FRunner->StartAccessibilityBus();
    QVERIFY2(bus.isEmpty(), qPrintable(bus));
    FPalette = WriteThreeColors(FRunner->Folder());
    QVERIFY2(FRunner->Start({FPalette}), qPrintable(FRunner->Log()));
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->Probe("rows", {"Color Palette"}), QString("3"), 20000);
}

void tst_MainProgramKeys::cleanup()
{
    FRunner.reset();
}

bool tst_MainProgramKeys::StillShown() const
{
    QTest::qWait(1500);
    return FRunner->IsRunning() && FRunner->ShowsWindow(MainTitle);
}

void tst_MainProgramKeys::VerifyBareEscapeQuits()
{
    const QPoint neutral = FRunner->AccessibleCentre("Color name:");
    QVERIFY(neutral.x() >= 0);
    TProgramRunner::ClickAt(neutral);
    QTest::qWait(400);
    Key("Escape");
    QVERIFY2(FRunner->WaitForExit(20000), qPrintable(FRunner->Log()));
}

void tst_MainProgramKeys::EscapeClosesTheOpenListFirst()
{
    const QPoint combo = FRunner->AccessibleCentre("*", "combo box");
    QVERIFY(combo.x() >= 0);
    TProgramRunner::ClickAt(combo);
    QTest::qWait(700);
    Key("Escape");
    QVERIFY2(StillShown(), qPrintable(FRunner->Log()));
    VerifyBareEscapeQuits();
}

void tst_MainProgramKeys::EscapeClosesTheMenuFirst()
{
    TProgramRunner::ClickAt(FRunner->AccessibleCentre("Color name:"));
    QTest::qWait(400);
    Key("alt+f");
    QVERIFY(FRunner->AccessibleCentre("Open palette...").x() >= 0); // the menu is open
    Key("Escape");
    Key("Escape"); // the menu bar's keyboard mode
    QVERIFY2(StillShown(), qPrintable(FRunner->Log()));
    VerifyBareEscapeQuits();
}

void tst_MainProgramKeys::EscapeCancelsTheCellEditFirst()
{
    const QString title = FRunner->WindowName();
    QVERIFY(!title.endsWith(" *"));
    // Into the grid (below its rows), to the first row's name, and edit it.
    TProgramRunner::ClickAt(FRunner->AccessibleCentre("Color Palette", "table"));
    QTest::qWait(400);
    Key("Down");
    Key("End");
    Key("F2");
    TProgramRunner::Xdotool({"type", "--delay", "30", "renamed"});
    Key("Escape");
    QVERIFY2(StillShown(), qPrintable(FRunner->Log()));
    QCOMPARE(FRunner->WindowName(), title);
    // The same edit with Return is taken: the editor was open.
    Key("F2");
    TProgramRunner::Xdotool({"type", "--delay", "30", "renamed"});
    Key("Return");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->WindowName(), title + " *", 10000);
    Key("ctrl+z");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->WindowName(), title, 10000);
    VerifyBareEscapeQuits();
}

void tst_MainProgramKeys::ShortcutsRunTheirCommands()
{
    const QString title = FRunner->WindowName();
    TProgramRunner::ClickAt(FRunner->AccessibleCentre("Color Palette", "table"));
    QTest::qWait(400);
    // Delete in the grid removes the selected row, Ctrl+A and Delete the rest; Ctrl+Z, one each.
    Key("Down");
    Key("Delete");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->Probe("rows", {"Color Palette"}), QString("2"), 10000);
    Key("ctrl+a");
    Key("Delete");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->Probe("rows", {"Color Palette"}), QString("0"), 10000);
    Key("ctrl+z");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->Probe("rows", {"Color Palette"}), QString("2"), 10000);
    Key("ctrl+z");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->Probe("rows", {"Color Palette"}), QString("3"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->WindowName(), title, 10000);

    // Ctrl+Alt+C copies the active colour in the copy format, HTML at first: what the HTML
    // edit shows.
    QString error;
    const QString html = FRunner->Drive({"texts", "HTML:"}, error).value("HTML:");
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(html.startsWith(u'#'));
    Key("ctrl+alt+c");
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), html, 10000);

    // Ctrl+N starts a new palette.
    TProgramRunner::ClickAt(FRunner->AccessibleCentre("Color name:"));
    QTest::qWait(400);
    Key("ctrl+n");
    QTRY_COMPARE_WITH_TIMEOUT(FRunner->WindowName(), QString("Hueset 1.0 BETA 2 - UNTITLED"), 10000);
    QCOMPARE(FRunner->Probe("rows", {"Color Palette"}), QString("0"));
    // Ctrl+Shift+P starts a pick: the picker's dialog and its picking surface come up.
    // (Taking a colour is the picker test's; the runner ends the program.)
    Key("ctrl+shift+p");
    QTRY_VERIFY_WITH_TIMEOUT(FRunner->ShowsWindow("^Screen Color Picker$"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(FRunner->ShowsWindow("^Pick a color\\.\\.\\.$"), 10000);
}

QTEST_GUILESS_MAIN(tst_MainProgramKeys)
#include "tst_MainProgramKeys.moc"
