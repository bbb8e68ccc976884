#include "app/PaletteDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QString RunFileDialog(QWidget *Owner, const QString &Folder, QFileDialog::AcceptMode Mode)
{
    QFileDialog Dialog(Owner);
    Dialog.setObjectName(Mode == QFileDialog::AcceptOpen ? QStringLiteral("dlgOpenPalette")
                                                         : QStringLiteral("dlgSavePalette"));
    Dialog.setAcceptMode(Mode);
    Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    Dialog.setNameFilter(PaletteFileFilter);
    Dialog.setDefaultSuffix(PaletteDefaultSuffix);
    Dialog.setDirectory(Folder);
    // Qt's own dialog asks before overwriting and is the same on every desktop.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setSizeGripEnabled(true);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return {};
    return Dialog.selectedFiles().constFirst();
}

} // namespace

TPaletteDialogs::TPaletteDialogs(QWidget *Owner, QString Title) : FOwner(Owner), FTitle(std::move(Title))
{
}

bool TPaletteDialogs::AskClearPalette()
{
    QMessageBox Box(QMessageBox::Question, FTitle, ClearPaletteQuestion, QMessageBox::Yes | QMessageBox::No,
                    FOwner);
    return Box.exec() == QMessageBox::Yes;
}

TSaveChangesAnswer TPaletteDialogs::AskSaveChanges()
{
    QMessageBox Box(QMessageBox::Question, FTitle, SaveChangesQuestion,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, FOwner);
    Box.setDefaultButton(QMessageBox::Yes);
    Box.setEscapeButton(QMessageBox::Cancel);
    switch (Box.exec()) {
    case QMessageBox::Yes:
        return TSaveChangesAnswer::Yes;
    case QMessageBox::No:
        return TSaveChangesAnswer::No;
    default:
        return TSaveChangesAnswer::Cancel;
    }
}

QString TPaletteDialogs::AskOpenFileName(const QString &Folder)
{
    return RunFileDialog(FOwner, Folder, QFileDialog::AcceptOpen);
}

QString TPaletteDialogs::AskSaveFileName(const QString &Folder)
{
    return RunFileDialog(FOwner, Folder, QFileDialog::AcceptSave);
}

void TPaletteDialogs::ShowError(const QString &Message)
{
    QMessageBox Box(QMessageBox::Critical, FTitle, Message, QMessageBox::Ok, FOwner);
    Box.exec();
}
