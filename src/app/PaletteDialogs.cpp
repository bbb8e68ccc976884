/*
 * Shows the palette's questions, messages and file dialogs and turns what the user does into plain
 * answers. Each call waits until its dialog is closed, except that a message for a window not yet
 * shown is put off until that window appears. The file dialogs share one setup and give an empty
 * name when cancelled; a cancelled question gives false, a Cancel value or an empty optional. No
 * palette file is read or written here, so acting on the answer is up to the caller.
 */
#include "app/PaletteDialogs.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Shows a box once its window is shown, over it: a box of a window that is not shown yet (a
// palette from the command line fails to load while the main window is built) would come
// alone, with the window appearing only after it.
class TBoxAfterShow : public QObject {
public:
    // The window becomes the parent, so a waiting box goes away with a window that is never shown.
    // Otherwise the object deletes itself once its box is closed, so it must be created with new.
    TBoxAfterShow(QWidget *Window, QMessageBox::Icon Icon, QString Title, QString Text)
        : QObject(Window), FWindow(Window), FIcon(Icon), FTitle(std::move(Title)), FText(std::move(Text))
    {
        Window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::Show) {
            // Taken off at the first show, so that hiding and showing the window again cannot
            // bring a second box.
            FWindow->removeEventFilter(this);
            // After the show has been handled, so that the window is there under the box.
            QTimer::singleShot(0, this, [this] {
                QMessageBox box(FIcon, FTitle, FText, QMessageBox::Ok, FWindow);
                box.exec();
                deleteLater();
            });
        }
        // The filter only watches; false lets the event go on to the window.
        return false;
    }

private:
    QWidget *FWindow;
    QMessageBox::Icon FIcon;
    QString FTitle;
    QString FText;
};

void ShowBox(QWidget *Owner, QMessageBox::Icon Icon, const QString &Title, const QString &Text)
{
    // Owner may be a widget inside a window, so it is the top-level window whose visibility
    // counts. Without an owner the box is shown at once.
    QWidget *window = Owner ? Owner->window() : nullptr;
    if (window && !window->isVisible()) {
        // In this case ShowBox returns before the user has seen the text.
        new TBoxAfterShow(window, Icon, Title, Text);
        return;
    }
    QMessageBox box(Icon, Title, Text, QMessageBox::Ok, Owner);
    box.exec();
}

void PrepareFileDialog(QFileDialog &Dialog, const char *Name, const QString &Folder,
                       QFileDialog::AcceptMode Mode)
{
    Dialog.setObjectName(QLatin1String(Name));
    Dialog.setAcceptMode(Mode);
    // Opening takes one file that exists, while saving also accepts a new name.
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
    QFileDialog dialog(Owner);
    PrepareFileDialog(dialog, Mode == QFileDialog::AcceptOpen ? "dlgOpenPalette" : "dlgSavePalette", Folder,
                      Mode);
    if (Mode == QFileDialog::AcceptOpen) {
        // Open reads every format Import does.
        dialog.setNameFilter(PaletteImportFilter());
    } else {
        dialog.setNameFilter(PaletteFileFilter);
        // Added by the dialog to a name typed without a suffix.
        dialog.setDefaultSuffix(PaletteDefaultSuffix);
    }
    return SelectedFile(dialog);
}

// Finds the format by comparing the whole filter text. A text that matches none gives the first
// format, so the list must not be empty.
const TPaletteFileFormatInfo &ExportFormatOfFilter(const QString &Filter)
{
    const auto formats = PaletteExportFormats();
    for (const TPaletteFileFormatInfo &info : formats)
        if (info.DialogFilter == Filter)
            return info;
    return formats.front();
}

} // namespace

QString ExportFormatQuestion(const QString &FileName, TPaletteFileFormat BySuffix, TPaletteFileFormat Chosen)
{
    // The three texts go in with a single arg call, so a "%2" inside a file name stays as it is
    // and is not taken for a placeholder.
    return QStringLiteral("The name \"%1\" is that of a file in the format %2, but %3 was chosen. "
                          "Which format should be written?")
        .arg(QFileInfo(FileName).fileName(), PaletteFileFormatInfo(BySuffix).DialogFilter.toString(),
             PaletteFileFormatInfo(Chosen).DialogFilter.toString());
}

QString ExportFormatButtonText(TPaletteFileFormat Format)
{
    return QStringLiteral("Write %1").arg(PaletteFileFormatInfo(Format).DialogFilter.toString());
}

TPaletteDialogs::TPaletteDialogs(QWidget *Owner, QString Title) : FOwner(Owner), FTitle(std::move(Title))
{
}

bool TPaletteDialogs::AskClearPalette()
{
    QMessageBox box(QMessageBox::Question, FTitle, ClearPaletteQuestion, QMessageBox::Yes | QMessageBox::No,
                    FOwner);
    // Whatever is not a Yes, Escape included, leaves the palette alone.
    return box.exec() == QMessageBox::Yes;
}

TSaveChangesAnswer TPaletteDialogs::AskSaveChanges()
{
    QMessageBox box(QMessageBox::Question, FTitle, SaveChangesQuestion,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, FOwner);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TSaveChangesAnswer::Yes;
    case QMessageBox::No:
        return TSaveChangesAnswer::No;
    // Escape and closing the box arrive here through the escape button, so neither can pass for a
    // No.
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
    QFileDialog dialog(FOwner);
    PrepareFileDialog(dialog, "dlgImportPalette", Folder, QFileDialog::AcceptOpen);
    dialog.setNameFilter(PaletteImportFilter());
    return SelectedFile(dialog);
}

TImportAnswer TPaletteDialogs::AskImportMode(const QString &FileName, int Count)
{
    const QString question =
        QStringLiteral("\"%1\" holds %2. Add them to the palette, or replace the palette with them?")
            .arg(QFileInfo(FileName).fileName(),
                 Count == 1 ? QStringLiteral("1 color") : QStringLiteral("%1 colors").arg(Count));
    QMessageBox box(QMessageBox::Question, FTitle, question, QMessageBox::NoButton, FOwner);
    box.setObjectName(QStringLiteral("dlgImportMode"));
    QPushButton *add = box.addButton(ImportAddText, QMessageBox::AcceptRole);
    QPushButton *replace = box.addButton(ImportReplaceText, QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    // Adding loses nothing and can be undone, so it is what Enter does.
    box.setDefaultButton(add);
    box.setEscapeButton(QMessageBox::Cancel);
    // The result of exec does not identify buttons with custom texts, so the answer is found by
    // comparing clickedButton with the pointers kept above.
    box.exec();
    if (box.clickedButton() == add)
        return TImportAnswer::Add;
    if (box.clickedButton() == replace)
        return TImportAnswer::Replace;
    return TImportAnswer::Cancel;
}

std::optional<TPaletteFileFormat> TPaletteDialogs::AskExportFormat(const QString &FileName,
                                                                   TPaletteFileFormat BySuffix,
                                                                   TPaletteFileFormat Chosen)
{
    QMessageBox box(QMessageBox::Question, FTitle, ExportFormatQuestion(FileName, BySuffix, Chosen),
                    QMessageBox::NoButton, FOwner);
    box.setObjectName(QStringLiteral("dlgExportFormat"));
    // Either button leads to a written file, so both have the accept role, and only their pointers
    // tell them apart.
    QPushButton *bySuffix = box.addButton(ExportFormatButtonText(BySuffix), QMessageBox::AcceptRole);
    QPushButton *chosen = box.addButton(ExportFormatButtonText(Chosen), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // The name is what the user typed last.
    box.setDefaultButton(bySuffix);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == bySuffix)
        return BySuffix;
    if (box.clickedButton() == chosen)
        return Chosen;
    return std::nullopt;
}

TPaletteExportTarget TPaletteDialogs::AskExportTarget(const QString &Folder)
{
    QFileDialog dialog(FOwner);
    PrepareFileDialog(dialog, "dlgExportPalette", Folder, QFileDialog::AcceptSave);
    QStringList filters;
    for (const TPaletteFileFormatInfo &info : PaletteExportFormats())
        filters << info.DialogFilter.toString();
    dialog.setNameFilters(filters);
    // The suffix follows the chosen filter, so that the overwrite question names the file written.
    const auto followFilter = [&dialog](const QString &Filter) {
        dialog.setDefaultSuffix(ExportFormatOfFilter(Filter).Suffix.toString());
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    // filterSelected comes only when the user picks a filter, so the suffix for the first one,
    // with which the dialog starts, is set by hand.
    followFilter(filters.constFirst());
    const QString fileName = SelectedFile(dialog);
    if (fileName.isEmpty())
        return {};
    // The format follows the filter alone. The default suffix is added only to a name that has
    // none, so a typed suffix may belong to another format than the one returned; AskExportFormat
    // words the question for such a case.
    return {fileName, ExportFormatOfFilter(dialog.selectedNameFilter()).Format};
}

void TPaletteDialogs::ShowError(const QString &Message)
{
    ShowBox(FOwner, QMessageBox::Critical, FTitle, Message);
}

void TPaletteDialogs::ShowMessage(const QString &Message)
{
    ShowBox(FOwner, QMessageBox::Information, FTitle, Message);
}
