/*
 * Follows a skin from packed bytes to the look of a window: a source function supplies a
 * container, PrepareSkins unpacks and checks it, and the style sheet goes to the menu bar and the
 * toolbar. Failure is all or nothing, so an unusable resource leaves no skin registered and no
 * sheet on the widgets. The first tests feed bytes of their own to a small window; the last two
 * use the resource the program carries and the real main window.
 */
#include "app/FormMain.h"
#include "app/Skins.h"
#include "storage/PackedContainer.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

const QByteArray Sheet = "QMenuBar { background: #e3e3e3; }\nQToolBar { background: #dcdcdc; }\n";

// A window with what a skin styles: a menu bar with a menu and a toolbar.
struct TSkinnedWindow {
    TSkinnedWindow()
    {
        Menu = Window.menuBar()->addMenu(QStringLiteral("&File"));
        Bar = Window.addToolBar(QStringLiteral("Toolbar"));
    }
    QMainWindow Window;
    // Both pointers are owned by the window, which deletes the menu and the toolbar along with
    // itself.
    QMenu *Menu;
    QToolBar *Bar;
};

// Wraps fixed bytes as a skin source. The lambda holds its own copy, so it can outlive the
// argument.
TSkinSource Giving(std::optional<QByteArray> Data)
{
    return [Data] { return Data; };
}

} // namespace

class tst_Skins : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test. Test mode sends QStandardPaths to separate directories, away
    // from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void GoodResourceStylesMenusAndToolbar();
    void UnusableResourceKeepsTheDefaultLook_data();
    void UnusableResourceKeepsTheDefaultLook();
    void ProgramCarriesItsSkin();
    void MainWindowWearsTheSkin();
};

void tst_Skins::GoodResourceStylesMenusAndToolbar()
{
    TSkinnedWindow w;
    TSkinManager skins;
    TPackOptions options;
    options.Mode = smExtended;
    QVERIFY(PrepareSkins(w.Window, skins, Giving(PackContainer(Sheet, options))));
    QVERIFY(skins.HasSkin("main"));
    QCOMPARE(skins.StyleSheet("main"), QString::fromUtf8(Sheet));
    QCOMPARE(w.Window.menuBar()->styleSheet(), QString::fromUtf8(Sheet));
    QCOMPARE(w.Bar->styleSheet(), QString::fromUtf8(Sheet));
    // The window itself and its central area keep Qt's own look.
    QVERIFY(w.Window.styleSheet().isEmpty());
    // The menus are the menu bar's children, so they are styled with it.
    w.Window.resize(300, 200);
    w.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    const QImage face = w.Window.menuBar()->grab().toImage();
    // Near the right edge of a bar 300 wide, past its one menu title, only the background shows,
    // so the colour has to be the #e3e3e3 of Sheet.
    QCOMPARE(QColor(face.pixel(face.width() - 3, face.height() / 2)), QColor(0xe3, 0xe3, 0xe3));
}

void tst_Skins::UnusableResourceKeepsTheDefaultLook_data()
{
    QTest::addColumn<std::optional<QByteArray>>("Resource");
    const QByteArray good = PackContainer(Sheet);
    QByteArray flipped = good;
    // The header and the four bytes after it stay as packed, so the damage lies in the rest alone.
    for (qsizetype i = ContainerHeaderSize + 4; i < flipped.size(); ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    TPackOptions plain;
    plain.Scramble = false;
    // An empty optional is a resource that is not there; the next row has one that is there but
    // holds no bytes.
    QTest::newRow("missing") << std::optional<QByteArray>();
    QTest::newRow("empty") << std::optional<QByteArray>(QByteArray());
    QTest::newRow("cut short") << std::optional<QByteArray>(good.left(good.size() - 3));
    QTest::newRow("damaged payload") << std::optional<QByteArray>(flipped);
    QTest::newRow("not a container") << std::optional<QByteArray>(Sheet);
    // This row and the next are packed the regular way, so it is the text inside that has to be
    // refused: first two blocks that are not closed, then the bytes 0xFF and 0xFE, which do not
    // occur in UTF-8.
    QTest::newRow("broken style sheet")
        << std::optional<QByteArray>(PackContainer("QMenuBar { background: red;\nQToolBar {", plain));
    QTest::newRow("not UTF-8") << std::optional<QByteArray>(
        PackContainer("QMenu { color: \xff\xfe; }", plain));
}

void tst_Skins::UnusableResourceKeepsTheDefaultLook()
{
    QFETCH(std::optional<QByteArray>, Resource);
    TSkinnedWindow w;
    TSkinManager skins;
    QVERIFY(!PrepareSkins(w.Window, skins, Giving(Resource)));
    QVERIFY(!skins.HasSkin("main"));
    QVERIFY(w.Window.menuBar()->styleSheet().isEmpty());
    QVERIFY(w.Bar->styleSheet().isEmpty());
    QVERIFY(w.Menu->styleSheet().isEmpty());
}

void tst_Skins::ProgramCarriesItsSkin()
{
    std::optional<QByteArray> packed = ReadSkinResource();
    QVERIFY(packed.has_value());
    // Packed and scrambled: the text cannot be read as it is carried.
    QVERIFY(!packed->contains("QMenuBar"));
    QCOMPARE(quint8(packed->at(46)), quint8(1));
    QCOMPARE(packed->mid(ContainerHeaderSize, 4), QByteArray("main"));
    // UnpackContainer turns its argument into the text in place, so it is given a copy.
    QByteArray text = *packed;
    QCOMPARE(UnpackContainer(text), pcrOk);
    QVERIFY(text.contains("QMenuBar"));
    QVERIFY(text.contains("QToolBar"));
}

void tst_Skins::MainWindowWearsTheSkin()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after the directory, the form is destroyed before the directory is removed. Nothing
    // here calls PrepareSkins; the form has to put on the skin by itself.
    TFormMain form(dir.filePath("hueset"), {});
    // Taken from the carried resource rather than written out, so a changed skin needs no change
    // here.
    const QString expected = [] {
        QByteArray text = *ReadSkinResource();
        UnpackContainer(text);
        return QString::fromUtf8(text);
    }();
    QCOMPARE(form.menuBar()->styleSheet(), expected);
    QToolBar *bar = form.findChild<QToolBar *>("tbMain");
    QVERIFY(bar);
    QCOMPARE(bar->styleSheet(), expected);
}

QTEST_MAIN(tst_Skins)
#include "tst_Skins.moc"
