/*
 * Sends Escape to whatever is open over or inside a shown main window and checks that it closes
 * that thing and leaves the window visible. Four tests open one taker of the key each (combo list,
 * popup menu, completion list, message box), press Escape once and then call
 * VerifyNextEscapeCloses(), which presses it again and expects the window to close. The last test
 * starts with nothing open. Each test has its own window and folder, and the window must be active
 * before keys are sent.
 */
#include "app/EscapeFilter.h"
#include "app/FormMain.h"
#include "controls/ColorComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Escape in the main window: what is open takes it first, and only a bare
// Escape that nothing else wants closes the window (actEsc).

class tst_EscapeFilter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void EscapeClosesTheOpenColorListOnly();
    void EscapeClosesThePopupMenuOnly();
    void EscapeClosesTheCompletionListOnly();
    void EscapeAnswersTheDialogOnly();
    void BareEscapeIsTheWindows();

private:
    /// The next Escape, sent where the keyboard is, is the window's: it closes.
    void VerifyNextEscapeCloses();

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
};

void tst_EscapeFilter::initTestCase()
{
    // Moves the paths QStandardPaths returns to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_EscapeFilter::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
}

void tst_EscapeFilter::cleanup()
{
    FForm.reset();
    FDir.reset();
}

void tst_EscapeFilter::VerifyNextEscapeCloses()
{
    // A popup closes and the activation returns through events, so both are polled; an Escape sent
    // too early could still go to the closing list.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(QApplication::activeWindow() == FForm.get());
    // Real keys go to the focus widget; the window stands in when nothing has the focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FForm.get();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!FForm->isVisible());
}

void tst_EscapeFilter::EscapeClosesTheOpenColorListOnly()
{
    auto *combo = FForm->findChild<TQHColorComboBox *>(QStringLiteral("cbColors"));
    QVERIFY(combo);
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(FForm->isVisible());
    VerifyNextEscapeCloses();
}

void tst_EscapeFilter::EscapeClosesThePopupMenuOnly()
{
    auto *menu = FForm->findChild<QMenu *>(QStringLiteral("popNg"));
    QVERIFY(menu);
    menu->popup(FForm->mapToGlobal(QPoint(600, 300)));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(FForm->isVisible());
    VerifyNextEscapeCloses();
}

void tst_EscapeFilter::EscapeClosesTheCompletionListOnly()
{
    // Any edit of the window that offers completion.
    auto *edit = FForm->findChild<QLineEdit *>(QStringLiteral("edColorName"));
    QVERIFY(edit);
    auto *completer = new QCompleter(QStringList{"scarlet", "sky", "slate"}, edit);
    edit->setCompleter(completer);
    edit->setFocus();
    QTest::keyClicks(edit, "s");
    QTRY_VERIFY(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Escape);
    QTRY_VERIFY(!completer->popup()->isVisible());
    QVERIFY(FForm->isVisible());
    VerifyNextEscapeCloses();
}

void tst_EscapeFilter::EscapeAnswersTheDialogOnly()
{
    QMessageBox box(QMessageBox::Question, "Question", "Go on?", QMessageBox::Yes | QMessageBox::Cancel,
                    FForm.get());
    bool escaped = false;
    // exec() blocks in an event loop of its own, so the key has to come from a timer queued
    // beforehand, which fires once that loop runs.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Escape);
        escaped = true;
    });
    // Escape answers Cancel because the box offers that button.
    QCOMPARE(box.exec(), int(QMessageBox::Cancel));
    QVERIFY(escaped);
    QVERIFY(FForm->isVisible());
    FForm->activateWindow();
    VerifyNextEscapeCloses();
}

void tst_EscapeFilter::BareEscapeIsTheWindows()
{
    // With the focus in an edit of the window, nothing else wants Escape.
    auto *edit = FForm->findChild<QLineEdit *>(QStringLiteral("edRgb"));
    QVERIFY(edit);
    edit->setFocus();
    // The filter's own verdict is checked before the key is sent.
    QVERIFY(!EscapeIsTakenBeforeWindow(FForm.get()));
    VerifyNextEscapeCloses();
}

QTEST_MAIN(tst_EscapeFilter)
#include "tst_EscapeFilter.moc"
