/*
 * Tests the palette's message boxes and file dialogs by answering them from inside. A question
 * blocks in its own event loop, so a test first queues a handler with OnNextModal and only then
 * calls the dialog. The handler runs from a timer within that loop, notes what is on show in the
 * test's local variables and closes the dialog by a click, a key or reject. When the call returns,
 * the test compares the notes and the answer. Queued too late, the handler would never run and the
 * call would not return.
 */
#include "app/PaletteDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs Handler on the next modal widget once the event loop shows it.
void OnNextModal(const std::function<void(QWidget *)> &Handler)
{
    // The lambda copies Handler, as this function returns before the timer fires. What Handler
    // itself holds by reference must live until the modal widget has come.
    QTimer::singleShot(0, [Handler] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // Nothing modal is open yet, so look again in 10 ms, with no limit on the tries. This
            // lets a handler wait for a box that comes only once its window is shown.
            QTimer::singleShot(10, [Handler] { OnNextModal(Handler); });
            return;
        }
        Handler(modal);
    });
}

// What a handler noted about a box. It belongs to the test, and the handler fills it through a
// reference, so it has to outlive the box. An empty Text means that no box has been seen yet.
// AnswerBoxWith leaves Title unset.
struct TSeenBox {
    QString Title;
    QString Text;
    QStringList Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Queues a handler that records the next message box and clicks one of its standard buttons. The
// box must have the button Answer, because QMessageBox::button gives null for one it lacks.
void AnswerBox(TSeenBox &Seen, QMessageBox::StandardButton Answer)
{
    OnNextModal([&Seen, Answer](QWidget *Modal) {
        auto *box = qobject_cast<QMessageBox *>(Modal);
        if (!box)
            return;
        Seen.Title = box->windowTitle();
        Seen.Text = box->text();
        Seen.Icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            Seen.Buttons << button->text().remove(QLatin1Char('&'));
        // The order of buttons in a box depends on the platform's style, so they are sorted to
        // compare alike everywhere.
        Seen.Buttons.sort();
        // The click comes last, since it closes the box and lets the blocked call return.
        box->button(Answer)->click();
    });
}

// Records the box and clicks the button of that text (mnemonics aside); Return presses the default.
void AnswerBoxWith(TSeenBox &Seen, const QString &ButtonText)
{
    OnNextModal([&Seen, ButtonText](QWidget *Modal) {
        auto *box = qobject_cast<QMessageBox *>(Modal);
        if (!box)
            return;
        Seen.Text = box->text();
        Seen.Icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            Seen.Buttons << button->text().remove(QLatin1Char('&'));
        Seen.Buttons.sort();
        // "Return" and "Escape" are no button texts but keys, which test the default button and
        // the cancel button of the box.
        if (ButtonText == u"Return") {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        if (ButtonText == u"Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove(QLatin1Char('&')) == ButtonText)
                button->click();
    });
}

} // namespace

// The answers travel through the test tables as columns, and QFETCH needs them as metatypes.
Q_DECLARE_METATYPE(TSaveChangesAnswer)
Q_DECLARE_METATYPE(TImportAnswer)

class tst_PaletteDialogs : public QObject {
    Q_OBJECT

private slots:
    void ClearQuestion_data();
    void ClearQuestion();
    void SaveChangesQuestion_data();
    void SaveChangesQuestion();
    void ErrorHasAnErrorIconAndOk();
    void BoxBeforeTheWindowIsShownComesOverIt_data();
    void BoxBeforeTheWindowIsShownComesOverIt();
    void FileDialogsStartInTheFolderWithTheFilter_data();
    void FileDialogsStartInTheFolderWithTheFilter();
    void ImportModeQuestion_data();
    void ImportModeQuestion();
    void ExportFormatQuestion_data();
    void ExportFormatQuestion();
    void OpenListsEveryPaletteFile();
};

void tst_PaletteDialogs::ClearQuestion_data()
{
    QTest::addColumn<int>("Answer");
    QTest::addColumn<bool>("Expected");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void tst_PaletteDialogs::ClearQuestion()
{
    QFETCH(int, Answer);
    QFETCH(bool, Expected);
    // The owner is never shown. A question has to be answered before its call returns, so it comes
    // at once, unlike an error or message, which waits for the window.
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    TSeenBox seen;
    AnswerBox(seen, QMessageBox::StandardButton(Answer));
    QCOMPARE(dialogs.AskClearPalette(), Expected);
    QCOMPARE(seen.Text, QStringLiteral("Are you sure you want to clear the color palette?"));
    // This is the title used when the constructor gets none.
    QCOMPARE(seen.Title, QStringLiteral("Hueset"));
    QCOMPARE(seen.Icon, QMessageBox::Question);
    QCOMPARE(seen.Buttons, (QStringList{"No", "Yes"}));
}

void tst_PaletteDialogs::SaveChangesQuestion_data()
{
    QTest::addColumn<int>("Button");
    QTest::addColumn<TSaveChangesAnswer>("Expected");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << TSaveChangesAnswer::Yes;
    QTest::newRow("No") << int(QMessageBox::No) << TSaveChangesAnswer::No;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << TSaveChangesAnswer::Cancel;
}

void tst_PaletteDialogs::SaveChangesQuestion()
{
    QFETCH(int, Button);
    QFETCH(TSaveChangesAnswer, Expected);
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    TSeenBox seen;
    AnswerBox(seen, QMessageBox::StandardButton(Button));
    QCOMPARE(dialogs.AskSaveChanges(), Expected);
    QCOMPARE(seen.Text, QStringLiteral("Save changes to the color palette?"));
    QCOMPARE(seen.Buttons, (QStringList{"Cancel", "No", "Yes"}));
}

void tst_PaletteDialogs::ErrorHasAnErrorIconAndOk()
{
    QWidget owner;
    // ShowError holds its box back while the window is hidden. Without this line no box would
    // come, and the record would still be empty when it is compared.
    owner.show();
    TPaletteDialogs dialogs(&owner, QStringLiteral("Hueset 1.0 BETA 2 - UNTITLED"));
    TSeenBox seen;
    AnswerBox(seen, QMessageBox::Ok);
    dialogs.ShowError(QStringLiteral("Could not load"));
    QCOMPARE(seen.Text, QStringLiteral("Could not load"));
    QCOMPARE(seen.Title, QStringLiteral("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(seen.Icon, QMessageBox::Critical);
    QCOMPARE(seen.Buttons, QStringList{QStringLiteral("OK")});
}

void tst_PaletteDialogs::BoxBeforeTheWindowIsShownComesOverIt_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("error") << true;
    QTest::newRow("message") << false;
}

// As a palette from the command line that fails to load while the main window is built: the box
// waits for the window, then comes over it, not alone before it.
void tst_PaletteDialogs::BoxBeforeTheWindowIsShownComesOverIt()
{
    QFETCH(bool, error);
    QWidget window;
    window.resize(300, 200);
    // The dialogs get a child widget, not the window, to show that both the wait and the box's
    // parent go by the top-level window.
    auto *child = new QWidget(&window);
    TPaletteDialogs dialogs(child, QStringLiteral("Hueset"));
    bool windowShownUnderBox = false;
    QWidget *boxParent = nullptr;
    TSeenBox seen;
    // Queued before AnswerBox so that it sees the box while it is still open. It only looks, and
    // the handler of AnswerBox then records and closes the same box.
    OnNextModal([&](QWidget *Modal) {
        windowShownUnderBox = window.isVisible();
        boxParent = Modal->parentWidget();
    });
    AnswerBox(seen, QMessageBox::Ok);
    if (error)
        dialogs.ShowError(QStringLiteral("Could not load"));
    else
        dialogs.ShowMessage(QStringLiteral("1 swatch could not be kept (unknown colour model)."));
    // The event loop runs for a while with the window hidden. Both handlers keep polling
    // meanwhile, so a box that came too early would have filled Text.
    QTest::qWait(50);
    QVERIFY(seen.Text.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    window.show();
    QTRY_VERIFY(!seen.Text.isEmpty());
    QCOMPARE(seen.Text, error ? QStringLiteral("Could not load")
                              : QStringLiteral("1 swatch could not be kept (unknown colour model)."));
    QCOMPARE(seen.Icon, error ? QMessageBox::Critical : QMessageBox::Information);
    QVERIFY(windowShownUnderBox);
    // The box belongs to the window itself, although the dialogs were built on its child.
    QCOMPARE(boxParent, &window);
    // Shown once only.
    window.hide();
    window.show();
    // No handler is queued any more, so a second box would stay open instead of being answered
    // unseen.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_PaletteDialogs::FileDialogsStartInTheFolderWithTheFilter_data()
{
    QTest::addColumn<bool>("Save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void tst_PaletteDialogs::FileDialogsStartInTheFolderWithTheFilter()
{
    QFETCH(bool, Save);
    QTemporaryDir dir;
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    QString Filter, Suffix, Folder, Name;
    QStringList Filters;
    QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode FileMode = QFileDialog::AnyFile;
    bool Confirms = false;
    // Everything is copied out before reject, because the dialog is not available to the test once
    // the call has returned.
    OnNextModal([&](QWidget *Modal) {
        auto *dialog = qobject_cast<QFileDialog *>(Modal);
        if (!dialog)
            return;
        Name = dialog->objectName();
        // value(0) gives an empty string when there are no filters, so the comparison fails where
        // indexing would abort.
        Filter = dialog->nameFilters().value(0);
        Filters = dialog->nameFilters();
        Suffix = dialog->defaultSuffix();
        Folder = dialog->directory().absolutePath();
        Mode = dialog->acceptMode();
        FileMode = dialog->fileMode();
        // The option is a negative one: while it is not set, the dialog asks before overwriting a
        // file.
        Confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    const QString chosen = Save ? dialogs.AskSaveFileName(dir.path()) : dialogs.AskOpenFileName(dir.path());
    // A rejected dialog gives an empty name, which is how a caller recognizes a cancel.
    QVERIFY(chosen.isEmpty());
    QCOMPARE(Name, Save ? QStringLiteral("dlgSavePalette") : QStringLiteral("dlgOpenPalette"));
    // Open reads every palette format; Save writes a Hueset palette.
    QCOMPARE(Filter, Save ? QStringLiteral("Color palette files (*.HUESET)")
                          : QStringLiteral("Palette files (*.hueset *.json *.ini *.gpl *.ase *.hex *.txt)"));
    QCOMPARE(Suffix, Save ? QStringLiteral("hueset") : QString());
    // The import filter is one string with its entries parted by ";;", while the dialog holds them
    // as a list, so it is split before comparing.
    if (!Save)
        QCOMPARE(Filters, PaletteImportFilter().split(QStringLiteral(";;")));
    QCOMPARE(Folder, QDir(dir.path()).absolutePath());
    QCOMPARE(Mode, Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only a file that exists, while Save has to accept a new name.
    QCOMPARE(FileMode, Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QVERIFY(Confirms);
}

void tst_PaletteDialogs::ImportModeQuestion_data()
{
    QTest::addColumn<QString>("Press");
    QTest::addColumn<TImportAnswer>("Expected");
    QTest::newRow("Add") << "Add to the palette" << TImportAnswer::Add;
    QTest::newRow("Replace") << "Replace the palette" << TImportAnswer::Replace;
    QTest::newRow("Cancel") << "Cancel" << TImportAnswer::Cancel;
    // Return takes the answer that keeps the present colors, so a hasty key press doesn't replace
    // the palette.
    QTest::newRow("Return adds") << "Return" << TImportAnswer::Add;
    QTest::newRow("Escape cancels") << "Escape" << TImportAnswer::Cancel;
}

void tst_PaletteDialogs::ImportModeQuestion()
{
    QFETCH(QString, Press);
    QFETCH(TImportAnswer, Expected);
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    TSeenBox seen;
    AnswerBoxWith(seen, Press);
    // The text names the file without its folder, "warm.gpl" for "/x/warm.gpl", and takes the
    // count from the second argument.
    QCOMPARE(dialogs.AskImportMode(QStringLiteral("/x/warm.gpl"), 3), Expected);
    QCOMPARE(seen.Text,
             QStringLiteral(
                 "\"warm.gpl\" holds 3 colors. Add them to the palette, or replace the palette with them?"));
    QCOMPARE(seen.Icon, QMessageBox::Question);
    QCOMPARE(seen.Buttons, (QStringList{"Add to the palette", "Cancel", "Replace the palette"}));
}

void tst_PaletteDialogs::ExportFormatQuestion_data()
{
    QTest::addColumn<QString>("Press");
    QTest::addColumn<int>("Expected"); // -1: cancelled
    QTest::newRow("suffix") << "Write GIMP palette (*.gpl)" << int(TPaletteFileFormat::Gpl);
    QTest::newRow("chosen") << "Write SCSS variables (*.scss)" << int(TPaletteFileFormat::Scss);
    // The format that fits the file name is the default, not the one chosen in the filter.
    QTest::newRow("Return takes the suffix") << "Return" << int(TPaletteFileFormat::Gpl);
    QTest::newRow("Escape cancels") << "Escape" << -1;
}

void tst_PaletteDialogs::ExportFormatQuestion()
{
    QFETCH(QString, Press);
    QFETCH(int, Expected);
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    TSeenBox seen;
    AnswerBoxWith(seen, Press);
    // The name says GIMP palette and the choice says SCSS, and this conflict is the reason for the
    // question. The second argument is the format of the suffix, the third the chosen one.
    const std::optional<TPaletteFileFormat> answer = dialogs.AskExportFormat(
        QStringLiteral("/x/out.gpl"), TPaletteFileFormat::Gpl, TPaletteFileFormat::Scss);
    // An empty optional means cancelled and becomes -1, so that both outcomes fit the int column.
    QCOMPARE(answer ? int(*answer) : -1, Expected);
    QCOMPARE(seen.Text,
             QStringLiteral("The name \"out.gpl\" is that of a file in the format GIMP palette (*.gpl), "
                            "but SCSS variables (*.scss) was chosen. Which format should be written?"));
    QCOMPARE(seen.Buttons,
             (QStringList{"Cancel", "Write GIMP palette (*.gpl)", "Write SCSS variables (*.scss)"}));
}

void tst_PaletteDialogs::OpenListsEveryPaletteFile()
{
    QTemporaryDir dir;
    // One file for each of the seven suffixes in the open filter. The names are in sorted order,
    // since the listing is sorted before it is compared with them.
    const QStringList palettes = {"a.gpl", "b.hueset", "c.ase", "d.hex", "e.txt", "f.ini", "g.json"};
    for (const QString &name : palettes + QStringList{"photo.png", "notes.md"}) {
        QFile file(dir.filePath(name));
        // Opening for writing is enough to create the file, which stays empty: the listing goes by
        // names, not contents.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    TPaletteDialogs dialogs(&owner);
    QStringList listed;
    OnNextModal([&](QWidget *Modal) {
        auto *dialog = qobject_cast<QFileDialog *>(Modal);
        if (!dialog)
            return;
        // Qt's own file dialog lists files through this model. If none is found, the dialog is
        // rejected and the list stays empty, so the test fails at the last comparison instead of
        // hanging.
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (!model) {
            dialog->reject();
            return;
        }
        const QModelIndex folder = model->index(dir.path());
        // The folder is read in the background.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(folder) >= palettes.size(), 10000);
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex index = model->index(row, 0, folder);
            // The model can keep files that the name filter turns down and merely disable them, so
            // only enabled rows count as offered. The picture and the notes must not be among
            // them.
            if (model->flags(index) & Qt::ItemIsEnabled)
                listed << index.data().toString();
        }
        dialog->reject();
    });
    QVERIFY(dialogs.AskOpenFileName(dir.path()).isEmpty());
    listed.sort();
    QCOMPARE(listed, palettes);
}

QTEST_MAIN(tst_PaletteDialogs)
#include "tst_PaletteDialogs.moc"
