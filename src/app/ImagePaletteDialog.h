#pragma once

// The preview of a palette taken from an image, before anything changes: the
// image fitted to the dialog with a marker where each colour sits, the swatches
// with their names and shares, the number of colours on a slider that
// recomputes at once, the order, and the choice "Add as group" or "Replace palette".

#include "color/ColorExtraction.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QSlider;

enum class TImagePaletteChoice { Cancel, AddAsGroup, ReplacePalette };

class TImagePaletteDialog : public QDialog {
    Q_OBJECT

public:
    explicit TImagePaletteDialog(QWidget *Parent = nullptr);
    ~TImagePaletteDialog() override;

    /// Shows Image (sRGB, as ReadImageFile gives it) and its palette; Name is the group name (the file's base name).
    void SetImage(const QImage &Image, const QString &Name);
    const QString &GroupName() const { return FName; }

    int ColorCount() const;
    /// Moves the slider: the palette is computed again.
    void SetColorCount(int Count);
    TExtractedOrder Order() const;
    void SetOrder(TExtractedOrder Order);

    const std::vector<TExtractedColor> &Colors() const { return FColors; }
    TImagePaletteChoice Choice() const { return FChoice; }

    QSlider *CountSlider() const { return FSlider; }
    QListWidget *Swatches() const { return FSwatches; }

signals:
    /// The palette was computed again.
    void ColorsChanged();

private:
    class TMarkedImage;

    void Recompute();
    void ShowColors();
    void Choose(TImagePaletteChoice Choice);

    TMarkedImage *FPreview;
    QListWidget *FSwatches;
    QSlider *FSlider;
    QLabel *FCountLabel;
    QComboBox *FOrder;
    QString FName;
    TImageSamples FSamples;
    std::vector<TExtractedColor> FColors;
    TImagePaletteChoice FChoice = TImagePaletteChoice::Cancel;
};
