// The picker on a real X server: windows of known pixels, the pointer and keys driven with
// xdotool, the picked colour read from the dialog or from `hueset --pick`.

#include "color/ColorNotations.h"
#include "color/CopyFormats.h"
#include "color/Notations.h"
#include "controls/Panel.h"
#include "picker/ScreenPicker.h"
#include "picker/ScreenWin.h"
#include "picker/mbDeskPickerButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);
// CheckA fills the squares where x + y is even and CheckB the odd ones, so the colour tells the
// parity of the pixel that was picked.
constexpr QRgb CheckA = qRgb(10, 200, 30);
constexpr QRgb CheckB = qRgb(220, 20, 140);

// Shows an image at its place on the screen, one pixel per pixel.
class TPatternWindow : public QWidget {
public:
    // Bypassing the window manager keeps it from moving or decorating the window, so pixel (0, 0)
    // of the image lies exactly at At on the screen. The tests work out their pointer positions
    // from that.
    TPatternWindow(const QImage &Image, QPoint At)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), FImage(Image)
    {
        setGeometry(QRect(At, Image.size()));
        // The image covers the whole window, so Qt need not clear the background before
        // paintEvent.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FImage);
    }

private:
    QImage FImage;
};

QImage Solid(QSize Size, QRgb Color)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Color);
    return image;
}

// A checkerboard of single pixels: every step of one pixel changes the colour.
QImage Checkerboard(QSize Size)
{
    QImage image(Size, QImage::Format_RGB32);
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? CheckB : CheckA);
    return image;
}

// Goes through the channels, as a QRgb and a TColor are not to be taken for the same layout.
constexpr TColor ToColor(QRgb Rgb)
{
    return RgbToColor(qRed(Rgb), qGreen(Rgb), qBlue(Rgb));
}

// True only when the tool started, ended within 10 seconds and reported success. The wait blocks
// this process without running its events, so windows of the test handle the input afterwards, in
// Settle or the event loop.
bool Xdotool(const QStringList &Arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString Number(int Value)
{
    return QString::number(Value);
}

// Runs Steps once the surface of the dialog's pick is on the screen, from inside its modal run.
void DuringPick(TFormScreenPicker &Dialog, std::function<void(TScreenForm &)> Steps)
{
    // The slot has to disconnect itself, but its connection exists only once connect() has
    // returned. The shared pointer is captured first and filled afterwards, and it lives as long
    // as the slot.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog,
                                   [&Dialog, Steps, connection] {
                                       // One use per call: a test may pick twice with one dialog,
                                       // and the first steps must not run again in the second
                                       // pick.
                                       QObject::disconnect(*connection);
                                       // Lets the signal's handler return first; the steps then
                                       // run from the event loop of the pick. Dialog is held by
                                       // reference and has to outlive the pick, while Steps is
                                       // copied.
                                       QTimer::singleShot(0, &Dialog, [&Dialog, Steps] {
                                           TScreenForm *surface = Dialog.btnScreenPicker->ScreenFrm();
                                           if (!surface)
                                               return;
                                           // A surface that does not appear in time is ended
                                           // without a colour, as StartPick would otherwise wait
                                           // for input that nobody sends.
                                           if (!QTest::qWaitForWindowExposed(surface))
                                               surface->EndSelection({}, false);
                                           else
                                               Steps(*surface);
                                       });
                                   });
}

// Waits until the surface has handled what xdotool sent.
void Settle()
{
    // Nothing reports that the X server has delivered the input, so this waits a fixed time while
    // events are handled.
    QTest::qWait(150);
}

// The clipboard as another X client reads it; events run meanwhile, for when this test owns it.
QString XclipClipboard()
{
    QProcess tool;
    tool.start(QStringLiteral("xclip"),
               {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // Waits in steps of 20 ms, up to 10 seconds, with events running. When this process owns the
    // clipboard, xclip gets the text from it, so a blocking waitForFinished would leave both
    // waiting for each other.
    for (int waited = 0; tool.state() != QProcess::NotRunning && waited < 10000; waited += 20)
        QTest::qWait(20);
    // Failures come back as text that no test expects, so the comparison in the caller fails and
    // prints the reason.
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished();
        return QStringLiteral("<xclip timed out>");
    }
    if (tool.exitCode() != 0)
        return QStringLiteral("<xclip failed>");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Processes of Program started with --copy on this display (the holders of a copy).
QList<qint64> CopyHolders(const QString &Program)
{
    QList<qint64> holders;
    // The exe links in /proc lead to resolved paths, so the program's path is resolved as well
    // before they are compared.
    const QString exe = QFileInfo(Program).canonicalFilePath();
    // Holders on another display, such as those of a test run beside this one, serve another
    // clipboard and do not count.
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries of /proc that are not numbers are no process IDs. A process that has ended since
        // the listing has no path left and does not match.
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).canonicalFilePath() != exe)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        // The process may also end between these checks, or belong to another user; it is passed
        // over then.
        if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        // Both files hold entries that end in a zero byte. Splitting them compares whole entries,
        // so DISPLAY=:1 does not match DISPLAY=:10.
        if (cmdline.readAll().split('\0').contains("--copy") &&
            environ.readAll().split('\0').contains(display))
            holders << pid;
    }
    return holders;
}

// The environment of a started pick: that of the test, DISPLAY included, with the X platform and
// the scale fixed, so the settings of the desktop the tests run on do not decide the result.
QProcessEnvironment PickEnvironment(const QString &Scale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), Scale);
    environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
    // Without it the program does not see which kind of session the tests were started from.
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    return environment;
}

} // namespace

// Works in two ways. Some tests open a TFormScreenPicker in this process and steer its modal pick
// through DuringPick; the PickCommand tests and the cancelled copy start the program as a process
// of its own and judge its output, exit code and clipboard. Both need the real pointer and
// keyboard of the display, so nothing else may use them during a run.
class tst_PickerX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ReleaseOfAnyButtonPicksThePixel_data();
    void ReleaseOfAnyButtonPicksThePixel();
    void EscapeBeforeAnyMoveCancels();
    void APlainKeyDoesNotEndThePick();
    void ArrowKeysPickTheNeighbouringPixel_data();
    void ArrowKeysPickTheNeighbouringPixel();
    void PickCommandPrintsThePixel_data();
    void PickCommandPrintsThePixel();
    void PickCommandCopiesAndServesTheClipboard();
    void CancelledCopyLeavesNothingBehind();
    void PickCommandCopiesWithTheChosenTemplate();
    void PickCommandRefusesABrokenTemplateBeforeThePick();

private:
    /// Writes the settings file beside the program the pick commands run (none when empty).
    void WriteSettings(const QByteArray &Ini);
    /// Starts the program's pick with Arguments and picks the pixel at Point.
    void PickAt(QProcess &Program, const QStringList &Arguments, QPoint Point, const QString &Scale = "1");

    // The program runs from a folder of its own, so its settings file is the test's.
    QTemporaryDir FProgramDir;
    // Set once in initTestCase. It is the path to start and also how CopyHolders recognises the
    // processes of this test.
    QString FProgram;
    // Takes pixels of the X screen, not scaled units. A QVERIFY that fails in here leaves MoveTo
    // alone; the caller goes on, with the test marked as failed.
    void MoveTo(QPoint P) { QVERIFY(Xdotool({QStringLiteral("mousemove"), Number(P.x()), Number(P.y())})); }
};

void tst_PickerX11::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "needs an X server");
    // Asking for the pointer position changes nothing and shows that the tool is installed and
    // reaches the display.
    QVERIFY2(Xdotool({QStringLiteral("getmouselocation")}), "needs xdotool");
    QVERIFY(FProgramDir.isValid());
    // A symbolic link would not do: it resolves to the build's own folder, and CopyHolders
    // compares resolved paths.
    FProgram = FProgramDir.filePath(QStringLiteral("hueset"));
    // A hard link where the file system allows it, as the build is large.
    QVERIFY(::link(HUESET_EXE, FProgram.toLocal8Bit().constData()) == 0 ||
            QFile::copy(QStringLiteral(HUESET_EXE), FProgram));
}

void tst_PickerX11::WriteSettings(const QByteArray &Ini)
{
    QFile file(FProgramDir.filePath(QStringLiteral("hueset.ini")));
    // The folder is shared by the tests, so "no settings" means removing what an earlier row may
    // have left.
    if (Ini.isEmpty()) {
        QVERIFY(!file.exists() || file.remove());
        return;
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A failed or short write differs from the size. The file is closed on return, so the content
    // is on disk before a program starts.
    QCOMPARE(file.write(Ini), Ini.size());
}

// Returns after the click without waiting for the program to end, which is left to the caller.
// Settings have to be written before the call.
void tst_PickerX11::PickAt(QProcess &Program, const QStringList &Arguments, QPoint Point,
                           const QString &Scale)
{
    Program.setProcessEnvironment(PickEnvironment(Scale));
    Program.start(FProgram, QStringList{QStringLiteral("--pick")} + Arguments);
    QVERIFY(Program.waitForStarted());
    // With --sync the search waits until a window of that name exists; input sent earlier would go
    // to whatever lies under the pointer. The limit in Xdotool ends the wait if none appears.
    QVERIFY(Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                     QStringLiteral("Pick a color")}));
    Settle();
    // Comes from a point close by, as the pointer may already be on Point, and a move to the same
    // place would produce no motion.
    MoveTo(Point - QPoint(3, 3));
    Settle();
    MoveTo(Point);
    Settle();
    QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
}

void tst_PickerX11::ReleaseOfAnyButtonPicksThePixel_data()
{
    // The numbers are those of X: 1 left, 2 middle, 3 right.
    QTest::addColumn<int>("button");
    QTest::newRow("left") << 1;
    QTest::newRow("middle") << 2;
    QTest::newRow("right") << 3;
}

void tst_PickerX11::ReleaseOfAnyButtonPicksThePixel()
{
    QFETCH(int, button);
    TPatternWindow window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TFormScreenPicker dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog must not cover the window, or its own pixels could be picked.
    QVERIFY(!dialog.frameGeometry().intersects(window.geometry()));
    // Registered before StartPick, which runs the pick modally and returns once it has ended; the
    // steps run in between.
    DuringPick(dialog, [this, button](TScreenForm &) {
        MoveTo({180, 150});
        Settle();
        MoveTo({250, 200});
        Settle();
        QVERIFY(Xdotool({QStringLiteral("click"), Number(button)}));
    });
    QVERIFY(dialog.StartPick());
    // Channels are padded to three digits, so the blue 0 reads 000.
    QCOMPARE(dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
    QCOMPARE(dialog.Color(), Orange);
    const QImage swatch = dialog.pnColor->grab().toImage();
    QCOMPARE(swatch.pixel(swatch.rect().center()), qRgb(255, 102, 0));
}

void tst_PickerX11::EscapeBeforeAnyMoveCancels()
{
    TPatternWindow window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The pointer is put in place before the pick starts, so that neither pick in this test sees a
    // move.
    MoveTo({250, 200});
    TFormScreenPicker dialog;
    dialog.show();
    // First a colour to keep.
    DuringPick(dialog, [](TScreenForm &) {
        // A click without a move picks the pixel the pointer already rests on.
        QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
    QVERIFY(dialog.StartPick());
    QCOMPARE(dialog.Color(), Orange);
    // Starts with the value that fails, so the test does not pass when the steps never run.
    bool moved = true;
    DuringPick(dialog, [&moved](TScreenForm &Surface) {
        Settle();
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        // Waits for the key to end the pick before the surface is asked for its pixel.
        QTRY_VERIFY(!Surface.IsRunning());
        moved = Surface.CurrentPixel().has_value();
    });
    // StartPick is expected to return true for a cancelled pick as well, so the result has to be
    // read from the colours.
    QVERIFY(dialog.StartPick());
    QVERIFY(!moved);
    // The button reports that nothing was picked, while the dialog keeps the colour of the pick
    // before.
    QCOMPARE(dialog.btnScreenPicker->SelectedColor(), clNone);
    QCOMPARE(dialog.Color(), Orange);
    QCOMPARE(dialog.HtmlText(), QStringLiteral("#FF6600"));
}

void tst_PickerX11::APlainKeyDoesNotEndThePick()
{
    TPatternWindow window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TFormScreenPicker dialog;
    dialog.show();
    // False until the steps have run, so skipping them fails the test.
    bool runningAfterKeys = false;
    DuringPick(dialog, [this, &runningAfterKeys](TScreenForm &Surface) {
        MoveTo({150, 150});
        Settle();
        // A letter, a shifted letter and a function key: none of them may pick or cancel.
        QVERIFY(Xdotool(
            {QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("shift+b"), QStringLiteral("F5")}));
        Settle();
        runningAfterKeys = Surface.IsRunning();
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl")}));
    });
    QVERIFY(dialog.StartPick());
    QVERIFY(runningAfterKeys);
    // Ctrl alone cancelled: nothing was picked before, so nothing is shown.
    QCOMPARE(dialog.Color(), clNone);
}

void tst_PickerX11::ArrowKeysPickTheNeighbouringPixel_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QRgb>("expected");
    // The pointer starts on (200, 200), an even square.
    QTest::newRow("none") << "" << CheckA;
    // One step makes the sum 401, which is odd. The window's offset of 100 in both directions does
    // not change the parity, so screen positions can be used as they are.
    QTest::newRow("right") << "Right" << CheckB;
    QTest::newRow("left") << "Left" << CheckB;
    QTest::newRow("up") << "Up" << CheckB;
    QTest::newRow("down") << "Down" << CheckB;
    // Two single steps, to (201, 201), make the sum even again.
    QTest::newRow("right, down") << "Right Down" << CheckA;
    // Ten steps keep the parity: 210 + 200 is even. A step of one would give CheckB here, and
    // CheckA in the next row, which ends at x = 209.
    QTest::newRow("shift+right: ten") << "shift+Right" << CheckA;
    QTest::newRow("shift+right, left") << "shift+Right Left" << CheckB;
}

void tst_PickerX11::ArrowKeysPickTheNeighbouringPixel()
{
    QFETCH(QString, keys);
    QFETCH(QRgb, expected);
    TPatternWindow window(Checkerboard({200, 200}), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TFormScreenPicker dialog;
    dialog.show();
    DuringPick(dialog, [this, keys](TScreenForm &) {
        // Arrives from the neighbouring pixel, so that there is a motion onto (200, 200) to start
        // from.
        MoveTo({199, 199});
        Settle();
        MoveTo({200, 200});
        Settle();
        // Skipping empty parts leaves no key at all for the first row, which picks the starting
        // pixel.
        for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
            QVERIFY(Xdotool({QStringLiteral("key"), key}));
            // Lets the surface handle a key before the next one is sent, since each step starts
            // from where the last one ended.
            Settle();
        }
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    });
    QVERIFY(dialog.StartPick());
    QCOMPARE(dialog.Color(), ToColor(expected));
}

void tst_PickerX11::PickCommandPrintsThePixel_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("checkerboard");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    const QPoint orange(250, 200);
    QTest::newRow("orange, HTML") << "1" << orange << false << QByteArray() << QStringList() << "#FF6600\n";
    // The settings file is absent in the rows with an empty QByteArray, which leaves the format to
    // the arguments or the default.
    QTest::newRow("orange, rgb") << "1" << orange << false << QByteArray() << QStringList{"--format", "rgb"}
                                 << FormatNotation(TNotation::Rgb, Orange) + u'\n';
    QTest::newRow("orange, css-hex") << "1" << orange << false << QByteArray()
                                     << QStringList{"--format", "css-hex"} << "#ff6600\n";
    QTest::newRow("orange, oklch") << "1" << orange << false << QByteArray()
                                   << QStringList{"--format", "oklch"} << "oklch(69.6% 0.2043 43.49)\n";
    QTest::newRow("orange, name") << "1" << orange << false << QByteArray() << QStringList{"--format", "name"}
                                  << "Orange\n";
    QTest::newRow("orange, css-hsl-comma, no line end")
        << "1" << orange << false << QByteArray() << QStringList{"--no-newline", "--format", "css-hsl-comma"}
        << "hsl(24, 100%, 50%)";
    // Without --format, the copy format chosen in the window.
    const QByteArray cssRgb = "[MAIN]\r\nCopyFormat=css-rgb\r\n";
    QTest::newRow("copy format of the settings")
        << "1" << orange << false << cssRgb << QStringList() << "rgb(255 102 0)\n";
    // The settings name css-rgb, but the HTML form has to come out: the argument wins.
    QTest::newRow("--format over the settings")
        << "1" << orange << false << cssRgb << QStringList{"--format", "html"} << "#FF6600\n";
    // template-2 chooses the second entry, so the first must not be used. The channels are
    // fractions of 255 with three decimals: 102 / 255 = 0.400.
    QTest::newRow("copy template of the settings")
        << "1" << orange << false
        << QByteArray("[MAIN]\r\nCopyFormat=template-2\r\n\r\n"
                      "[COPY TEMPLATES]\r\nTemplate1=\"{r}\"\r\nTemplate2=\"Color({rf:.3f}, {gf:.3f}, "
                      "{bf:.3f})\"\r\n")
        << QStringList() << "Color(1.000, 0.400, 0.000)\n";
    // At a scale of 2 every unit holds four pixels; each of them can be picked.
    const QString a = ColorToHtmlStr(ToColor(CheckA), u"#", true) + u'\n';
    const QString b = ColorToHtmlStr(ToColor(CheckB), u"#", true) + u'\n';
    // Points are pixels of the X screen, since the test's own window is not affected by the
    // program's scale. (200, 200) to (201, 201) all fall in unit (100, 100), so a pick by whole
    // units could not tell them apart.
    QTest::newRow("scale 2, even, even")
        << "2" << QPoint(200, 200) << true << QByteArray() << QStringList() << a;
    QTest::newRow("scale 2, odd, even")
        << "2" << QPoint(201, 200) << true << QByteArray() << QStringList() << b;
    QTest::newRow("scale 2, even, odd")
        << "2" << QPoint(200, 201) << true << QByteArray() << QStringList() << b;
    QTest::newRow("scale 2, odd, odd")
        << "2" << QPoint(201, 201) << true << QByteArray() << QStringList() << a;
}

void tst_PickerX11::PickCommandPrintsThePixel()
{
    QFETCH(QString, scale);
    QFETCH(QPoint, point);
    QFETCH(bool, checkerboard);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    // Has to come before the start, so that the program finds this row's settings.
    WriteSettings(settings);
    TPatternWindow window(checkerboard ? Checkerboard({200, 200}) : Solid({300, 200}, qRgb(255, 102, 0)),
                          {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Takes the pointer off the point to pick, so a pixel remembered from before the pick would
    // not pass.
    MoveTo({120, 120});

    QProcess program;
    PickAt(program, arguments, point, scale);
    QVERIFY(program.waitForFinished(20000));
    // The exit code tells the outcomes apart: 0 for a pick, 1 for a cancelled one and 2 for a
    // template that cannot be used.
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), output);
}

void tst_PickerX11::PickCommandCopiesAndServesTheClipboard()
{
    TPatternWindow window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A known text from this process, which the program has to replace.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // A holder left by an earlier test would spoil the count below.
    QVERIFY(CopyHolders(FProgram).isEmpty());

    QProcess program;
    program.setProcessEnvironment(PickEnvironment(QStringLiteral("1")));
    program.start(FProgram, {QStringLiteral("--pick"), QStringLiteral("--copy"), QStringLiteral("--format"),
                             QStringLiteral("css-rgb")});
    QVERIFY(program.waitForStarted());
    QVERIFY(Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                     QStringLiteral("Pick a color")}));
    Settle();
    MoveTo({247, 197});
    Settle();
    MoveTo({250, 200});
    Settle();
    QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // The command ends for its caller, with its streams closed and nothing printed ...
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    // ... and the colour stays on the clipboard for others to paste.
    QCOMPARE(XclipClipboard(), QStringLiteral("rgb(255 102 0)"));
    // Pasting again after a pause shows that the holder serves more than one request.
    QTest::qWait(500);
    QCOMPARE(XclipClipboard(), QStringLiteral("rgb(255 102 0)"));
    QCOMPARE(CopyHolders(FProgram).size(), 1);
    // Once another program copies something, the holder has nothing left to serve and ends.
    QGuiApplication::clipboard()->setText(QStringLiteral("after"));
    // The holder learns of its loss through an event and needs time to end, so the list is polled
    // for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(CopyHolders(FProgram).isEmpty(), 10000);
    QCOMPARE(XclipClipboard(), QStringLiteral("after"));
}

void tst_PickerX11::CancelledCopyLeavesNothingBehind()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QProcess program;
    program.setProcessEnvironment(PickEnvironment(QStringLiteral("1")));
    program.start(FProgram, {QStringLiteral("--pick"), QStringLiteral("--copy")});
    QVERIFY(program.waitForStarted());
    QVERIFY(Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                     QStringLiteral("Pick a color")}));
    Settle();
    // Escape comes before any move or click, so there is no colour to copy.
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(CopyHolders(FProgram).isEmpty(), 10000);
    // The text is still served by this process, so the cancelled pick never took the clipboard
    // over.
    QCOMPARE(XclipClipboard(), QStringLiteral("kept"));
}

void tst_PickerX11::PickCommandCopiesWithTheChosenTemplate()
{
    // {HEX} gives the digits in capitals without a number sign, so the text around it decides the
    // prefix: 0xFF6600.
    WriteSettings("[MAIN]\r\nCopyFormat=template-1\r\n\r\n[COPY TEMPLATES]\r\nTemplate1=\"0x{HEX}\"\r\n");
    TPatternWindow window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QProcess program;
    // No --format is given, so the template chosen in the settings applies to the copy.
    PickAt(program, {QStringLiteral("--copy")}, {250, 200});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(XclipClipboard(), QStringLiteral("0xFF6600"));
    // Taking the clipboard back makes the holder end, so it does not run on after this test.
    QGuiApplication::clipboard()->setText(QStringLiteral("after"));
    QTRY_VERIFY_WITH_TIMEOUT(CopyHolders(FProgram).isEmpty(), 10000);
}

void tst_PickerX11::PickCommandRefusesABrokenTemplateBeforeThePick()
{
    // The brace after HEX is left open, which makes the template unusable.
    WriteSettings("[MAIN]\r\nCopyFormat=template-1\r\n\r\n[COPY TEMPLATES]\r\nTemplate1=\"0x{HEX\"\r\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QProcess program;
    // Started here and not through PickAt, which would wait for a surface that must not appear.
    program.setProcessEnvironment(PickEnvironment(QStringLiteral("1")));
    program.start(FProgram, {QStringLiteral("--pick"), QStringLiteral("--copy")});
    // It ends by itself, with no surface to pick on: nobody clicks here.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    // Qt may warn before it, about the environment.
    QVERIFY2(error.contains(QStringLiteral("hueset: Template 1 cannot be copied. Position ")),
             qPrintable(error));
    // The message goes to standard error alone, so a script reading the output gets no text it
    // could take for a colour.
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(CopyHolders(FProgram).isEmpty(), 10000);
    QCOMPARE(XclipClipboard(), QStringLiteral("kept"));
}

QTEST_MAIN(tst_PickerX11)
#include "tst_PickerX11.moc"
