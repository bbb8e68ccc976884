#include "app/PaletteDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs Handler on the next modal widget once the event loop shows it.
void OnNextModal(const std::function<void(QWidget *)> &Handler)
{
    QTimer::singleShot(0, [Handler] {
        QWidget *Modal = QApplication::activeModalWidget();
        if (!Modal) {
            QTimer::singleShot(10, [Handler] { OnNextModal(Handler); });
            return;
        }
        Handler(Modal);
    });
}

struct TSeenBox {
    QString Title;
    QString Text;
    QStringList Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

void AnswerBox(TSeenBox &Seen, QMessageBox::StandardButton Answer)
{
    OnNextModal([&Seen, Answer](QWidget *Modal) {
        auto *Box = qobject_cast<QMessageBox *>(Modal);
        if (!Box)
            return;
        Seen.Title = Box->windowTitle();
        Seen.Text = Box->text();
        Seen.Icon = Box->icon();
        for (QAbstractButton *Button : Box->buttons())
            Seen.Buttons << Button->text().remove(QLatin1Char('&'));
        Seen.Buttons.sort();
        Box->button(Answer)->click();
    });
}

} // namespace

Q_DECLARE_METATYPE(TSaveChangesAnswer)

class tst_PaletteDialogs : public QObject {
    Q_OBJECT

private slots:
    void ClearQuestion_data();
    void ClearQuestion();
    void SaveChangesQuestion_data();
    void SaveChangesQuestion();
    void ErrorHasAnErrorIconAndOk();
    void FileDialogsStartInTheFolderWithTheFilter_data();
    void FileDialogsStartInTheFolderWithTheFilter();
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
    QWidget Owner;
    TPaletteDialogs Dialogs(&Owner);
    TSeenBox Seen;
    AnswerBox(Seen, QMessageBox::StandardButton(Answer));
    QCOMPARE(Dialogs.AskClearPalette(), Expected);
    QCOMPARE(Seen.Text, QStringLiteral("Are you sure you want to clear the color palette?"));
    QCOMPARE(Seen.Title, QStringLiteral("Hueset"));
    QCOMPARE(Seen.Icon, QMessageBox::Question);
    QCOMPARE(Seen.Buttons, (QStringList{"No", "Yes"}));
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
    QWidget Owner;
    TPaletteDialogs Dialogs(&Owner);
    TSeenBox Seen;
    AnswerBox(Seen, QMessageBox::StandardButton(Button));
    QCOMPARE(Dialogs.AskSaveChanges(), Expected);
    QCOMPARE(Seen.Text, QStringLiteral("Save changes to the color palette?"));
    QCOMPARE(Seen.Buttons, (QStringList{"Cancel", "No", "Yes"}));
}

void tst_PaletteDialogs::ErrorHasAnErrorIconAndOk()
{
    QWidget Owner;
    TPaletteDialogs Dialogs(&Owner, QStringLiteral("Hueset 1.0 BETA 2 - UNTITLED"));
    TSeenBox Seen;
    AnswerBox(Seen, QMessageBox::Ok);
    Dialogs.ShowError(QStringLiteral("Could not load"));
    QCOMPARE(Seen.Text, QStringLiteral("Could not load"));
    QCOMPARE(Seen.Title, QStringLiteral("Hueset 1.0 BETA 2 - UNTITLED"));
    QCOMPARE(Seen.Icon, QMessageBox::Critical);
    QCOMPARE(Seen.Buttons, QStringList{QStringLiteral("OK")});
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
    QTemporaryDir Dir;
    QWidget Owner;
    TPaletteDialogs Dialogs(&Owner);
    QString Filter, Suffix, Folder, Name;
    QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode FileMode = QFileDialog::AnyFile;
    bool Confirms = false;
    OnNextModal([&](QWidget *Modal) {
        auto *Dialog = qobject_cast<QFileDialog *>(Modal);
        if (!Dialog)
            return;
        Name = Dialog->objectName();
        Filter = Dialog->nameFilters().value(0);
        Suffix = Dialog->defaultSuffix();
        Folder = Dialog->directory().absolutePath();
        Mode = Dialog->acceptMode();
        FileMode = Dialog->fileMode();
        Confirms = !Dialog->testOption(QFileDialog::DontConfirmOverwrite);
        Dialog->reject();
    });
    const QString Chosen = Save ? Dialogs.AskSaveFileName(Dir.path()) : Dialogs.AskOpenFileName(Dir.path());
    QVERIFY(Chosen.isEmpty());
    QCOMPARE(Name, Save ? QStringLiteral("dlgSavePalette") : QStringLiteral("dlgOpenPalette"));
    QCOMPARE(Filter, QStringLiteral("Color palette files (*.HUESET)"));
    QCOMPARE(Suffix, QStringLiteral("hueset"));
    QCOMPARE(Folder, QDir(Dir.path()).absolutePath());
    QCOMPARE(Mode, Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(FileMode, Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QVERIFY(Confirms);
}

QTEST_MAIN(tst_PaletteDialogs)
#include "tst_PaletteDialogs.moc"
