#include "app/PaletteDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

void PrepareFileDialog(QFileDialog &Dialog, const char *Name, const QString &Folder,
                       QFileDialog::AcceptMode Mode)
{
    Dialog.setObjectName(QLatin1String(Name));
    Dialog.setAcceptMode(Mode);
    Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    Dialog.setDirectory(Folder);
    // Qt's own dialog asks before overwriting and is the same on every desktop.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setSizeGripEnabled(true);
}

QString SelectedFile(QFileDialog &Dialog)
{
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return {};
    return Dialog.selectedFiles().constFirst();
}

QString RunFileDialog(QWidget *Owner, const QString &Folder, QFileDialog::AcceptMode Mode)
{
    QFileDialog Dialog(Owner);
    PrepareFileDialog(Dialog, Mode == QFileDialog::AcceptOpen ? "dlgOpenPalette" : "dlgSavePalette", Folder,
                      Mode);
    Dialog.setNameFilter(PaletteFileFilter);
    Dialog.setDefaultSuffix(PaletteDefaultSuffix);
    return SelectedFile(Dialog);
}

const TPaletteFileFormatInfo &ExportFormatOfFilter(const QString &Filter)
{
    const auto Formats = PaletteExportFormats();
    for (const TPaletteFileFormatInfo &Info : Formats)
        if (Info.DialogFilter == Filter)
            return Info;
    return Formats.front();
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

QString TPaletteDialogs::AskImportFileName(const QString &Folder)
{
    QFileDialog Dialog(FOwner);
    PrepareFileDialog(Dialog, "dlgImportPalette", Folder, QFileDialog::AcceptOpen);
    Dialog.setNameFilter(PaletteImportFilter());
    return SelectedFile(Dialog);
}

TPaletteExportTarget TPaletteDialogs::AskExportTarget(const QString &Folder)
{
    QFileDialog Dialog(FOwner);
    PrepareFileDialog(Dialog, "dlgExportPalette", Folder, QFileDialog::AcceptSave);
    QStringList Filters;
    for (const TPaletteFileFormatInfo &Info : PaletteExportFormats())
        Filters << Info.DialogFilter.toString();
    Dialog.setNameFilters(Filters);
    // The suffix follows the chosen filter, so that the overwrite question names the file written.
    const auto FollowFilter = [&Dialog](const QString &Filter) {
        Dialog.setDefaultSuffix(ExportFormatOfFilter(Filter).Suffix.toString());
    };
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog, FollowFilter);
    FollowFilter(Filters.constFirst());
    const QString FileName = SelectedFile(Dialog);
    if (FileName.isEmpty())
        return {};
    return {FileName, ExportFormatOfFilter(Dialog.selectedNameFilter()).Format};
}

void TPaletteDialogs::ShowError(const QString &Message)
{
    QMessageBox Box(QMessageBox::Critical, FTitle, Message, QMessageBox::Ok, FOwner);
    Box.exec();
}

void TPaletteDialogs::ShowMessage(const QString &Message)
{
    QMessageBox Box(QMessageBox::Information, FTitle, Message, QMessageBox::Ok, FOwner);
    Box.exec();
}
