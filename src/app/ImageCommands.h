#pragma once

// The commands on image files: "Palette from image..." (also an image dropped on
// the window or pasted), shown in the preview dialog before the palette changes,
// and "Open image to pick...", which takes one of the file's own pixels.

#include "color/Color.h"
#include "palette/PaletteGridModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QImage;
class QWidget;
class TImagePaletteDialog;
class TPaletteCommands;
class TPaletteFileCommands;
struct TExtractedColor;

/// The filter of the image file dialogs: every format Qt's image plugins read.
QString ImageFileFilter();

/// The grid rows of an extracted palette: "<group>: tomato, 23 %".
std::vector<TPaletteRow> ImagePaletteRows(const std::vector<TExtractedColor> &Colors,
                                          const QString &GroupName);

class TImageCommands : public QObject {
    Q_OBJECT

public:
    /// The commands change the palette through Commands (undo) and FileCommands (the
    /// unsaved-changes question); the dialogs are Owner's.
    TImageCommands(QWidget *Owner, TPaletteCommands &Commands, TPaletteFileCommands &FileCommands);
    ~TImageCommands() override;

    /// The folder the image dialogs start in.
    void SetImagesDir(const QString &Folder) { FImagesDir = Folder; }

    /// Asks for an image file and previews its palette.
    void actPaletteFromImageExecute();
    /// Previews the palette of an image file; raises EAppError when it cannot be read.
    void PaletteFromImageFile(const QString &FileName);
    /// Previews the palette of an image (a pasted one); Name names the group.
    void PaletteFromImage(const QImage &Image, const QString &Name);
    /// Asks for an image file and shows it for picking.
    void actOpenImageToPickExecute();
    /// Shows an image file for picking; a pixel taken is announced by ColorPicked.
    void PickFromImageFile(const QString &FileName);

    /// Called with each preview dialog before it runs (tests answer it from here).
    void SetDialogHook(std::function<void(TImagePaletteDialog &)> Hook) { FDialogHook = std::move(Hook); }

signals:
    void ColorPicked(TColor Color);

private:
    QString AskImageFile(const QString &Title);
    void ApplyPalette(const TImagePaletteDialog &Dialog);

    QWidget *FOwner;
    TPaletteCommands &FCommands;
    TPaletteFileCommands &FFileCommands;
    QString FImagesDir;
    std::function<void(TImagePaletteDialog &)> FDialogHook;
};
