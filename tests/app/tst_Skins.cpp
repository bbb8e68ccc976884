#include "app/Main.h"
#include "app/Skins.h"
#include "settings/PackedContainer.h"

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
    QMenu *Menu;
    QToolBar *Bar;
};

TSkinSource Giving(std::optional<QByteArray> Data)
{
    return [Data] { return Data; };
}

} // namespace

class tst_Skins : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void GoodResourceStylesMenusAndToolbar();
    void UnusableResourceKeepsTheDefaultLook_data();
    void UnusableResourceKeepsTheDefaultLook();
    void ProgramCarriesItsSkin();
    void MainWindowWearsTheSkin();
};

void tst_Skins::GoodResourceStylesMenusAndToolbar()
{
    TSkinnedWindow W;
    TSkinManager Skins;
    TPackOptions Options;
    Options.Mode = smExtended;
    QVERIFY(PrepareSkins(W.Window, Skins, Giving(PackContainer(Sheet, Options))));
    QVERIFY(Skins.HasSkin("main"));
    QCOMPARE(Skins.StyleSheet("main"), QString::fromUtf8(Sheet));
    QCOMPARE(W.Window.menuBar()->styleSheet(), QString::fromUtf8(Sheet));
    QCOMPARE(W.Bar->styleSheet(), QString::fromUtf8(Sheet));
    // The window itself and its central area keep Qt's own look.
    QVERIFY(W.Window.styleSheet().isEmpty());
    // The menus are the menu bar's children, so they are styled with it.
    W.Window.resize(300, 200);
    W.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&W.Window));
    const QImage Face = W.Window.menuBar()->grab().toImage();
    QCOMPARE(QColor(Face.pixel(Face.width() - 3, Face.height() / 2)), QColor(0xe3, 0xe3, 0xe3));
}

void tst_Skins::UnusableResourceKeepsTheDefaultLook_data()
{
    QTest::addColumn<std::optional<QByteArray>>("Resource");
    const QByteArray Good = PackContainer(Sheet);
    QByteArray Flipped = Good;
    for (qsizetype I = ContainerHeaderSize + 4; I < Flipped.size(); ++I)
        Flipped[I] = char(Flipped[I] ^ 0x5A);
    TPackOptions Plain;
    Plain.Scramble = false;
    QTest::newRow("missing") << std::optional<QByteArray>();
    QTest::newRow("empty") << std::optional<QByteArray>(QByteArray());
    QTest::newRow("cut short") << std::optional<QByteArray>(Good.left(Good.size() - 3));
    QTest::newRow("damaged payload") << std::optional<QByteArray>(Flipped);
    QTest::newRow("not a container") << std::optional<QByteArray>(Sheet);
    QTest::newRow("broken style sheet")
        << std::optional<QByteArray>(PackContainer("QMenuBar { background: red;\nQToolBar {", Plain));
    QTest::newRow("not UTF-8") << std::optional<QByteArray>(
        PackContainer("QMenu { color: \xff\xfe; }", Plain));
}

void tst_Skins::UnusableResourceKeepsTheDefaultLook()
{
    QFETCH(std::optional<QByteArray>, Resource);
    TSkinnedWindow W;
    TSkinManager Skins;
    QVERIFY(!PrepareSkins(W.Window, Skins, Giving(Resource)));
    QVERIFY(!Skins.HasSkin("main"));
    QVERIFY(W.Window.menuBar()->styleSheet().isEmpty());
    QVERIFY(W.Bar->styleSheet().isEmpty());
    QVERIFY(W.Menu->styleSheet().isEmpty());
}

void tst_Skins::ProgramCarriesItsSkin()
{
    std::optional<QByteArray> Packed = ReadSkinResource();
    QVERIFY(Packed.has_value());
    // Packed and scrambled: the text cannot be read as it is carried.
    QVERIFY(!Packed->contains("QMenuBar"));
    QCOMPARE(quint8(Packed->at(46)), quint8(1));
    QCOMPARE(Packed->mid(ContainerHeaderSize, 4), QByteArray("main"));
    QByteArray Text = *Packed;
    QCOMPARE(UnpackContainer(Text), pcrOk);
    QVERIFY(Text.contains("QMenuBar"));
    QVERIFY(Text.contains("QToolBar"));
}

void tst_Skins::MainWindowWearsTheSkin()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    TFormMain Form(Dir.filePath("hueset"), {});
    const QString Expected = [] {
        QByteArray Text = *ReadSkinResource();
        UnpackContainer(Text);
        return QString::fromUtf8(Text);
    }();
    QCOMPARE(Form.menuBar()->styleSheet(), Expected);
    QToolBar *Bar = Form.findChild<QToolBar *>("tbMain");
    QVERIFY(Bar);
    QCOMPARE(Bar->styleSheet(), Expected);
}

QTEST_MAIN(tst_Skins)
#include "tst_Skins.moc"
