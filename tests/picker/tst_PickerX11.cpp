// The picker on a real X server: windows of known pixels, the pointer and keys driven with
// xdotool, the picked colour read from the dialog or from `hueset --pick`.

#include "color/ColorNotations.h"
#include "color/Notations.h"
#include "controls/Panel.h"
#include "picker/ScreenPicker.h"
#include "picker/ScreenWin.h"
#include "picker/mbDeskPickerButton.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);
constexpr QRgb CheckA = qRgb(10, 200, 30);
constexpr QRgb CheckB = qRgb(220, 20, 140);

// Shows an image at its place on the screen, one pixel per pixel.
class TPatternWindow : public QWidget {
public:
    TPatternWindow(const QImage &Image, QPoint At)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), FImage(Image)
    {
        setGeometry(QRect(At, Image.size()));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter P(this);
        P.drawImage(0, 0, FImage);
    }

private:
    QImage FImage;
};

QImage Solid(QSize Size, QRgb Color)
{
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Color);
    return Image;
}

// A checkerboard of single pixels: every step of one pixel changes the colour.
QImage Checkerboard(QSize Size)
{
    QImage Image(Size, QImage::Format_RGB32);
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X)
            Image.setPixel(X, Y, (X + Y) % 2 ? CheckB : CheckA);
    return Image;
}

constexpr TColor ToColor(QRgb Rgb)
{
    return RgbToColor(qRed(Rgb), qGreen(Rgb), qBlue(Rgb));
}

bool Xdotool(const QStringList &Arguments)
{
    QProcess Tool;
    Tool.start(QStringLiteral("xdotool"), Arguments);
    return Tool.waitForFinished(10000) && Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
}

QString Number(int Value)
{
    return QString::number(Value);
}

// Runs Steps once the surface of the dialog's pick is on the screen, from inside its modal run.
void DuringPick(TFormScreenPicker &Dialog, std::function<void(TScreenForm &)> Steps)
{
    auto Connection = std::make_shared<QMetaObject::Connection>();
    *Connection = QObject::connect(Dialog.btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, &Dialog,
                                   [&Dialog, Steps, Connection] {
                                       QObject::disconnect(*Connection);
                                       QTimer::singleShot(0, &Dialog, [&Dialog, Steps] {
                                           TScreenForm *Surface = Dialog.btnScreenPicker->ScreenFrm();
                                           if (!Surface)
                                               return;
                                           if (!QTest::qWaitForWindowExposed(Surface))
                                               Surface->EndSelection({}, false);
                                           else
                                               Steps(*Surface);
                                       });
                                   });
}

// Waits until the surface has handled what xdotool sent.
void Settle()
{
    QTest::qWait(150);
}

} // namespace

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

private:
    void MoveTo(QPoint P) { QVERIFY(Xdotool({QStringLiteral("mousemove"), Number(P.x()), Number(P.y())})); }
};

void tst_PickerX11::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "needs an X server");
    QVERIFY2(Xdotool({QStringLiteral("getmouselocation")}), "needs xdotool");
}

void tst_PickerX11::ReleaseOfAnyButtonPicksThePixel_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << 1;
    QTest::newRow("middle") << 2;
    QTest::newRow("right") << 3;
}

void tst_PickerX11::ReleaseOfAnyButtonPicksThePixel()
{
    QFETCH(int, button);
    TPatternWindow Window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    TFormScreenPicker Dialog;
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    QVERIFY(!Dialog.frameGeometry().intersects(Window.geometry()));
    DuringPick(Dialog, [this, button](TScreenForm &) {
        MoveTo({180, 150});
        Settle();
        MoveTo({250, 200});
        Settle();
        QVERIFY(Xdotool({QStringLiteral("click"), Number(button)}));
    });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Dialog.RgbText(), QStringLiteral("255,102,000"));
    QCOMPARE(Dialog.HtmlText(), QStringLiteral("#FF6600"));
    QCOMPARE(Dialog.Color(), Orange);
    const QImage Swatch = Dialog.pnColor->grab().toImage();
    QCOMPARE(Swatch.pixel(Swatch.rect().center()), qRgb(255, 102, 0));
}

void tst_PickerX11::EscapeBeforeAnyMoveCancels()
{
    TPatternWindow Window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    MoveTo({250, 200});
    TFormScreenPicker Dialog;
    Dialog.show();
    // First a colour to keep.
    DuringPick(Dialog, [](TScreenForm &) {
        QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Dialog.Color(), Orange);
    bool Moved = true;
    DuringPick(Dialog, [&Moved](TScreenForm &Surface) {
        Settle();
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!Surface.IsRunning());
        Moved = Surface.CurrentPixel().has_value();
    });
    QVERIFY(Dialog.StartPick());
    QVERIFY(!Moved);
    QCOMPARE(Dialog.btnScreenPicker->SelectedColor(), clNone);
    QCOMPARE(Dialog.Color(), Orange);
    QCOMPARE(Dialog.HtmlText(), QStringLiteral("#FF6600"));
}

void tst_PickerX11::APlainKeyDoesNotEndThePick()
{
    TPatternWindow Window(Solid({300, 200}, qRgb(255, 102, 0)), {100, 100});
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    TFormScreenPicker Dialog;
    Dialog.show();
    bool RunningAfterKeys = false;
    DuringPick(Dialog, [this, &RunningAfterKeys](TScreenForm &Surface) {
        MoveTo({150, 150});
        Settle();
        QVERIFY(Xdotool(
            {QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("shift+b"), QStringLiteral("F5")}));
        Settle();
        RunningAfterKeys = Surface.IsRunning();
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl")}));
    });
    QVERIFY(Dialog.StartPick());
    QVERIFY(RunningAfterKeys);
    // Ctrl alone cancelled: nothing was picked before, so nothing is shown.
    QCOMPARE(Dialog.Color(), clNone);
}

void tst_PickerX11::ArrowKeysPickTheNeighbouringPixel_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QRgb>("expected");
    // The pointer starts on (200, 200), an even square.
    QTest::newRow("none") << "" << CheckA;
    QTest::newRow("right") << "Right" << CheckB;
    QTest::newRow("left") << "Left" << CheckB;
    QTest::newRow("up") << "Up" << CheckB;
    QTest::newRow("down") << "Down" << CheckB;
    QTest::newRow("right, down") << "Right Down" << CheckA;
    QTest::newRow("shift+right: ten") << "shift+Right" << CheckA;
    QTest::newRow("shift+right, left") << "shift+Right Left" << CheckB;
}

void tst_PickerX11::ArrowKeysPickTheNeighbouringPixel()
{
    QFETCH(QString, keys);
    QFETCH(QRgb, expected);
    TPatternWindow Window(Checkerboard({200, 200}), {100, 100});
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    TFormScreenPicker Dialog;
    Dialog.show();
    DuringPick(Dialog, [this, keys](TScreenForm &) {
        MoveTo({199, 199});
        Settle();
        MoveTo({200, 200});
        Settle();
        for (const QString &Key : keys.split(u' ', Qt::SkipEmptyParts)) {
            QVERIFY(Xdotool({QStringLiteral("key"), Key}));
            Settle();
        }
        QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    });
    QVERIFY(Dialog.StartPick());
    QCOMPARE(Dialog.Color(), ToColor(expected));
}

void tst_PickerX11::PickCommandPrintsThePixel_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("checkerboard");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::newRow("orange, HTML") << "1" << QPoint(250, 200) << false << QStringList() << "#FF6600\n";
    QTest::newRow("orange, rgb") << "1" << QPoint(250, 200) << false << QStringList{"--format", "rgb"}
                                 << FormatNotation(TNotation::Rgb, Orange) + u'\n';
    // At a scale of 2 every unit holds four pixels; each of them can be picked.
    const QString A = ColorToHtmlStr(ToColor(CheckA), u"#", true) + u'\n';
    const QString B = ColorToHtmlStr(ToColor(CheckB), u"#", true) + u'\n';
    QTest::newRow("scale 2, even, even") << "2" << QPoint(200, 200) << true << QStringList() << A;
    QTest::newRow("scale 2, odd, even") << "2" << QPoint(201, 200) << true << QStringList() << B;
    QTest::newRow("scale 2, even, odd") << "2" << QPoint(200, 201) << true << QStringList() << B;
    QTest::newRow("scale 2, odd, odd") << "2" << QPoint(201, 201) << true << QStringList() << A;
}

void tst_PickerX11::PickCommandPrintsThePixel()
{
    QFETCH(QString, scale);
    QFETCH(QPoint, point);
    QFETCH(bool, checkerboard);
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    TPatternWindow Window(checkerboard ? Checkerboard({200, 200}) : Solid({300, 200}, qRgb(255, 102, 0)),
                          {100, 100});
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    MoveTo({120, 120});

    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    Environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
    Environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(HUESET_EXE), QStringList{QStringLiteral("--pick")} + arguments);
    QVERIFY(Program.waitForStarted());
    QVERIFY(Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                     QStringLiteral("Pick a color")}));
    Settle();
    MoveTo(point - QPoint(3, 3));
    Settle();
    MoveTo(point);
    Settle();
    QVERIFY(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QVERIFY(Program.waitForFinished(20000));
    QCOMPARE(Program.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(Program.readAllStandardOutput()), output);
}

QTEST_MAIN(tst_PickerX11)
#include "tst_PickerX11.moc"
