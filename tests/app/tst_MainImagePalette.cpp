// A palette from an image in the main window on a real X server: a PNG dropped on
// the window (or pasted) opens the preview, its buttons are clicked and Ctrl+Z is
// typed with xdotool.

#include "app/FormMain.h"
#include "app/ImagePaletteDialog.h"
#include "app/MainPalette.h"
#include "app/MainState.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteGridModel.h"
#include "picker/ImagePickDialog.h"
#include "picker/ImagePickView.h"

#include "ScriptedPaletteDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Runs xdotool and blocks for at most ten seconds; only a normal exit with code 0 counts, so a
// missing program gives false too. The wait does not run this process's event loop: the window
// handles the injected input only once events are processed again, hence the waiting checks after
// such calls.
bool Xdotool(const QStringList &Arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// P is in global screen coordinates. Move and click travel in one xdotool call, so the click lands
// where the pointer was just put.
bool ClickAt(QPoint P)
{
    return Xdotool({QStringLiteral("mousemove"), QString::number(P.x()), QString::number(P.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// Three blocks: red 50 %, blue 30 %, white 20 %.
QImage Blocks()
{
    // A QImage made from a size has undefined pixels, so the three rectangles must cover all 100
    // columns. They do: 0 to 49, 50 to 79 and 80 to 99. With full-height blocks a width is also
    // the percentage: 50 x 40 = 2000 of 4000 pixels is 50 %.
    QImage image(100, 40, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 50, 40, QColor(255, 0, 0));
    p.fillRect(50, 0, 30, 40, QColor(0, 0, 255));
    p.fillRect(80, 0, 20, 40, QColor(255, 255, 255));
    return image;
}

// The rows expected for Blocks(), largest share first. The group name is put in front of each
// colour name: "beach" gives "beach: red, 50 %".
const std::vector<TPaletteRow> BlockRows(const QString &Group)
{
    return {{RgbToColor(255, 0, 0), Group + QStringLiteral(": red, 50 %")},
            {RgbToColor(0, 0, 255), Group + QStringLiteral(": blue, 30 %")},
            {RgbToColor(255, 255, 255), Group + QStringLiteral(": white, 20 %")}};
}

} // namespace

// Each test gets a new window and a new directory from init(). A test that expects the preview
// arms ClickInNextDialog() first and then drops or pastes, because the preview is modal and the
// drop or paste returns only after it has closed. The armed timer fires while the dialog is open,
// notes its colours and clicks, so the results can be checked directly afterwards.
class tst_MainImagePalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void DroppedImageAddsAGroupThatUndoTakesBack();
    void ReplaceAsksAboutUnsavedChanges();
    void PastedImageIsOffered();
    void DroppedPaletteStillOpens();
    void PickingAtEightfoldZoomTakesTheFilePixel();

private:
    // Reaches through FForm on each call, so it may be used only between init() and cleanup().
    TPaletteGridModel &Model() const { return *FForm->Palette().Model(); }
    /// Clicks the button ButtonName of the next preview dialog once it is on the screen.
    void ClickInNextDialog(const QString &ButtonName);
    void Drop(const QString &FileName);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
    // One object serves all the tests and init() only hands its address to each new window, so its
    // answer and its count of questions carry over from test to test.
    TScriptedPaletteDialogs FDialogs;
    // Set by the polling timer when the preview is found. A test that opens a second preview must
    // clear it in between, or the first one would satisfy the second check.
    bool FDialogSeen = false;
    // Swatch texts are appended, so a second preview in the same test would add to those of the
    // first.
    QStringList FDialogColors;
};

void tst_MainImagePalette::initTestCase()
{
    // xdotool drives an X server, so another Qt platform cannot take part. A failure in
    // initTestCase() keeps Qt Test from running the test functions.
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "needs an X server");
    // Asking for the pointer position changes nothing, but it needs both the program and a
    // reachable display.
    QVERIFY2(Xdotool({QStringLiteral("getmouselocation")}), "needs xdotool");
    // Sends the standard paths to test locations, away from the user's own files. It has to come
    // before the first TFormMain is made.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainImagePalette::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
    FForm->Palette().SetDialogs(&FDialogs);
    FForm->move(20, 20);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // The test run's X server has no window manager to give the focus.
    FForm->activateWindow();
    // Keys typed by xdotool go to the window with the focus, so Ctrl+Z would miss a window that is
    // shown but not active.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FDialogSeen = false;
    FDialogColors.clear();
}

void tst_MainImagePalette::cleanup()
{
    // The window goes first, while the directory it was given a path in still exists.
    FForm.reset();
    FDir.reset();
}

void tst_MainImagePalette::ClickInNextDialog(const QString &ButtonName)
{
    // The window owns the timer, so if no dialog ever appears the timer dies with the window in
    // cleanup() and cannot act in the next test.
    auto *poll = new QTimer(FForm.get());
    connect(poll, &QTimer::timeout, this, [this, poll, ButtonName] {
        auto *dialog = qobject_cast<TImagePaletteDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Activation takes effect later, through the X server. The handler returns and a following
        // tick, 50 ms on, finds the dialog active and clicks.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        // One call serves one dialog. The timer is deleted later, not at once, because this code
        // runs inside its own timeout signal.
        poll->stop();
        poll->deleteLater();
        FDialogSeen = true;
        // Read before the click, which ends the dialog.
        for (int i = 0; i < dialog->Swatches()->count(); ++i)
            FDialogColors << dialog->Swatches()->item(i)->text();
        // Without the button, or if the click cannot be sent, the dialog is rejected. Otherwise
        // its modal loop would go on and the test would hang instead of failing.
        auto *button = dialog->findChild<QPushButton *>(ButtonName);
        if (!button || !ClickAt(button->mapToGlobal(button->rect().center())))
            dialog->reject();
    });
    poll->start(50);
}

void tst_MainImagePalette::Drop(const QString &FileName)
{
    QMimeData data;
    // The data may live on the stack because sendEvent() delivers both events before it returns.
    data.setUrls({QUrl::fromLocalFile(FileName)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FForm.get(), &enter);
    // A failed check here leaves only Drop(); the caller continues, with the test already marked
    // as failed.
    QVERIFY(enter.isAccepted());
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FForm.get(), &event);
}

void tst_MainImagePalette::DroppedImageAddsAGroupThatUndoTakesBack()
{
    const std::vector<TPaletteRow> before = {{RgbToColor(1, 2, 3), QStringLiteral("kept")}};
    Model().SetRows(before);
    // The name says palette; the content is a PNG.
    const QString file = FDir->filePath(QStringLiteral("beach.hueset"));
    // The format is named because the suffix .hueset does not tell QImage which one to write.
    QVERIFY(Blocks().save(file, "png"));
    ClickInNextDialog(QStringLiteral("btnAddAsGroup"));
    Drop(file);
    QVERIFY(FDialogSeen);
    QCOMPARE(FDialogColors,
             QStringList({"red, 50 %  #FF0000", "blue, 30 %  #0000FF", "white, 20 %  #FFFFFF"}));
    std::vector<TPaletteRow> expected = before;
    for (const TPaletteRow &row : BlockRows(QStringLiteral("beach")))
        expected.push_back(row);
    // The new rows follow the existing one, and the group is named after the file without its
    // suffix.
    QCOMPARE(Model().Rows(), expected);
    QVERIFY(FForm->State().PaletteModified());

    // One step: a single Ctrl+Z on the window takes the whole group back.
    FForm->activateWindow();
    QTRY_VERIFY(FForm->isActiveWindow());
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    // xdotool returns before the window has handled the key, so the rows are compared repeatedly
    // until they match or time runs out.
    QTRY_COMPARE(Model().Rows(), before);
}

void tst_MainImagePalette::ReplaceAsksAboutUnsavedChanges()
{
    const QString file = FDir->filePath(QStringLiteral("blocks.png"));
    QVERIFY(Blocks().save(file, "png"));
    // Unsaved changes and Cancel: nothing changes.
    Model().SetRows({{RgbToColor(1, 2, 3), QStringLiteral("kept")}});
    FForm->findChild<QAction *>(QStringLiteral("actAddColorToPalette"))->trigger();
    QVERIFY(FForm->State().PaletteModified());
    // Taken after the action, so whatever it did to the rows belongs to the state that Cancel must
    // keep.
    const std::vector<TPaletteRow> modified = Model().Rows();
    // The answer must be set before the drop, since the question is asked while the drop is being
    // handled.
    FDialogs.SaveChangesAnswer = TSaveChangesAnswer::Cancel;
    ClickInNextDialog(QStringLiteral("btnReplacePalette"));
    Drop(file);
    QVERIFY(FDialogSeen);
    QCOMPARE(FDialogs.SaveChangesAsked, 1);
    QCOMPARE(Model().Rows(), modified);

    // No: the palette is replaced by the image's colours.
    FDialogs.SaveChangesAnswer = TSaveChangesAnswer::No;
    FDialogSeen = false;
    ClickInNextDialog(QStringLiteral("btnReplacePalette"));
    Drop(file);
    QVERIFY(FDialogSeen);
    // The count runs on: one question from the cancelled attempt and one from this attempt.
    QCOMPARE(FDialogs.SaveChangesAsked, 2);
    QCOMPARE(Model().Rows(), BlockRows(QStringLiteral("blocks")));
}

void tst_MainImagePalette::PastedImageIsOffered()
{
    QGuiApplication::clipboard()->setImage(Blocks());
    ClickInNextDialog(QStringLiteral("btnAddAsGroup"));
    FForm->findChild<QAction *>(QStringLiteral("actPasteColorFromClipboard"))->trigger();
    QVERIFY(FDialogSeen);
    // There is no file to name the group after, so a fixed name is expected. The equality also
    // shows that the palette was empty before.
    QCOMPARE(Model().Rows(), BlockRows(QStringLiteral("Pasted image")));
}

void tst_MainImagePalette::DroppedPaletteStillOpens()
{
    const QString file = FDir->filePath(QStringLiteral("colors.hueset"));
    TColorPalette palette;
    palette.AddGroup(QStringLiteral("G")).AddColor(RgbToColor(0x10, 0x20, 0x30), QStringLiteral("one"));
    palette.SaveToJsonFile(file, false);
    // No click is armed: a real palette file must open without the preview. Together with the PNG
    // named .hueset, this shows that the content decides, not the suffix.
    Drop(file);
    QCOMPARE(Model().RowCount(), 1);
    QCOMPARE(Model().Row(0).Color, RgbToColor(0x10, 0x20, 0x30));
}

void tst_MainImagePalette::PickingAtEightfoldZoomTakesTheFilePixel()
{
    // A checkerboard of 1-pixel squares: teal where x + y is even, coral elsewhere.
    QImage board(120, 90, QImage::Format_RGB32);
    // Each pixel differs from its neighbours to the left, right, above and below, so a pick that
    // is off by one in one direction gives the wrong colour. For (37, 20) the sum is 57, which is
    // odd: coral.
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(255, 127, 80) : qRgb(0, 128, 128));
    const QString file = FDir->filePath(QStringLiteral("board.png"));
    QVERIFY(board.save(file, "png"));

    const QPoint target(37, 20); // odd: coral
    bool picked = false;
    bool chosen = false;
    // One timer serves two modal dialogs in turn, the file dialog and then the pick dialog, both
    // open while the action below is still running.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The timer may tick again while the file dialog is closing; chosen keeps it from being
        // accepted twice.
        if (auto *files = qobject_cast<QFileDialog *>(modal); files && files->isVisible() && !chosen) {
            chosen = true;
            // Typed into the name field, as a user would.
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(file);
            // accept() is protected in QFileDialog, so it is called by name. Queued, it runs after
            // this handler has returned.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto *dialog = qobject_cast<TImagePickDialog *>(modal);
                   dialog && !dialog->isActiveWindow()) {
            dialog->activateWindow();
        } else if (dialog) {
            // Stopped first, because qWaitFor() below runs the event loop and the timer would
            // otherwise enter this handler again.
            poll.stop();
            TImagePickView *view = dialog->View();
            // At zoom 8 a file pixel covers 8 x 8 view pixels, so its centre is about 4 away from
            // each edge and rounding cannot reach a neighbour.
            view->SetZoom(8, QPointF(0, 0));
            const QPoint at = view->PixelRect(target).center().toPoint();
            // Moved there by the X server, then clicked: the pixel under the pointer is taken.
            picked = Xdotool({QStringLiteral("mousemove"), QString::number(view->mapToGlobal(at).x()),
                              QString::number(view->mapToGlobal(at).y())}) &&
                     QTest::qWaitFor([&] { return view->CurrentPixel() == target; }) &&
                     ClickAt(view->mapToGlobal(at));
            // Ends the modal dialog after a failed step, so that the action returns and the check
            // of picked reports it.
            if (!picked)
                dialog->reject();
        }
    });
    poll.start(50);
    FForm->findChild<QAction *>(QStringLiteral("actOpenImageToPick"))->trigger();
    QVERIFY(picked);
    QCOMPARE(FForm->SelectedColor(), RgbToColor(255, 127, 80));
}

QTEST_MAIN(tst_MainImagePalette)
#include "tst_MainImagePalette.moc"
