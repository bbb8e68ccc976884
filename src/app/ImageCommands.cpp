/*
 * Runs the two image commands, making a palette from an image and picking a pixel from one. The
 * "act" methods ask for a file and pass its name to the method that does the work, which can also
 * be called directly. A palette goes through normalising and the preview dialog to ApplyPalette,
 * which changes the palette through the command objects; a picked pixel is merely announced by
 * ColorPicked. Unreadable images are reported by throwing EAppError.
 */
#include "app/ImageCommands.h"

#include "app/AppError.h"
#include "app/ImagePaletteDialog.h"
#include "app/PaletteCommands.h"
#include "app/PaletteFileCommands.h"
#include "color/ColorExtraction.h"
#include "image/ImageDecoding.h"
#include "picker/ImagePickDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Returns a valid image or throws, so the callers need no check of their own.
TDecodedImage ReadOrRaise(const QString &FileName)
{
    TDecodedImage image = ReadImageFile(FileName);
    if (!image.IsValid())
        throw EAppError(image.Error);
    return image;
}

} // namespace

QString ImageFileFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.%1").arg(QString::fromLatin1(format));
    // With the formats png and jpg this gives "Images (*.png *.jpg);;All files (*)".
    return QStringLiteral("Images (%1);;All files (*)").arg(patterns.join(u' '));
}

std::vector<TPaletteRow> ImagePaletteRows(const std::vector<TExtractedColor> &Colors,
                                          const QString &GroupName)
{
    std::vector<TPaletteRow> rows;
    rows.reserve(Colors.size());
    for (const TExtractedColor &color : Colors)
        rows.push_back({color.Color, QStringLiteral("%1: %2").arg(GroupName, ExtractedColorCaption(color))});
    return rows;
}

TImageCommands::TImageCommands(QWidget *Owner, TPaletteCommands &Commands, TPaletteFileCommands &FileCommands)
    : QObject(Owner), FOwner(Owner), FCommands(Commands), FFileCommands(FileCommands)
{
}

TImageCommands::~TImageCommands() = default;

QString TImageCommands::AskImageFile(const QString &Title)
{
    const QString file = QFileDialog::getOpenFileName(FOwner, Title, FImagesDir, ImageFileFilter());
    // Both commands share this folder, so each starts where the last file was chosen. Cancelling
    // keeps the folder and returns an empty name, on which the callers do nothing.
    if (!file.isEmpty())
        FImagesDir = QFileInfo(file).absolutePath();
    return file;
}

void TImageCommands::actPaletteFromImageExecute()
{
    const QString file = AskImageFile(QStringLiteral("Palette from image"));
    if (!file.isEmpty())
        PaletteFromImageFile(file);
}

void TImageCommands::PaletteFromImageFile(const QString &FileName)
{
    const TDecodedImage image = ReadOrRaise(FileName);
    // The group is named after the file without its last extension: "sunset.final.png" becomes
    // "sunset.final".
    PaletteFromImage(image.Image, QFileInfo(FileName).completeBaseName());
}

void TImageCommands::PaletteFromImage(const QImage &Image, const QString &Name)
{
    const TDecodedImage image = NormalizeImage(Image, Name);
    if (!image.IsValid())
        throw EAppError(image.Error);
    TImagePaletteDialog dialog(FOwner);
    dialog.SetImage(image.Image, Name);
    // The colours are there as soon as SetImage returns, so an image that yields none is refused
    // before the dialog appears.
    if (dialog.Colors().empty())
        throw EAppError(QStringLiteral("The image \"%1\" has no opaque pixels.").arg(Name));
    // Runs after SetImage, so the hook sees the extracted colours, and before exec, so it can
    // still arrange the answer.
    if (FDialogHook)
        FDialogHook(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyPalette(dialog);
}

void TImageCommands::ApplyPalette(const TImagePaletteDialog &Dialog)
{
    // Built from the dialog's final state, after it was accepted. Each branch moves the rows at
    // most once.
    std::vector<TPaletteRow> rows = ImagePaletteRows(Dialog.Colors(), Dialog.GroupName());
    switch (Dialog.Choice()) {
    case TImagePaletteChoice::AddAsGroup:
        FCommands.actAddGroupExecute(Dialog.GroupName(), std::move(rows));
        break;
    case TImagePaletteChoice::ReplacePalette:
        // As New palette: unsaved changes are asked about first; the colours then come
        // in as one step that Undo takes back.
        if (FFileCommands.actNewPaletteExecute())
            FCommands.actAddGroupExecute(Dialog.GroupName(), std::move(rows));
        break;
    case TImagePaletteChoice::Cancel:
        break;
    }
}

void TImageCommands::actOpenImageToPickExecute()
{
    const QString file = AskImageFile(QStringLiteral("Open image to pick"));
    if (!file.isEmpty())
        PickFromImageFile(file);
}

void TImageCommands::PickFromImageFile(const QString &FileName)
{
    const TDecodedImage image = ReadOrRaise(FileName);
    TImagePickDialog dialog(FOwner);
    dialog.SetImage(image.Image, QFileInfo(FileName).fileName());
    // Accepting without a picked pixel leaves clNone, which is not announced as a colour.
    if (dialog.exec() == QDialog::Accepted && dialog.PickedColor() != clNone)
        emit ColorPicked(dialog.PickedColor());
}
