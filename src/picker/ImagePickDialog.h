#pragma once

// "Open image to pick...": an image file in a zoomable view; a click or Enter
// takes one of its pixels and closes the dialog.

#include "color/Color.h"

#include <QDialog>

class QLabel;
class TImagePickView;

class TImagePickDialog : public QDialog {
    Q_OBJECT

public:
    explicit TImagePickDialog(QWidget *Parent = nullptr);

    /// Shows Image (sRGB pixels); Title names it.
    void SetImage(const QImage &Image, const QString &Title);
    TImagePickView *View() const { return FView; }
    /// The pixel taken; clNone until one is.
    TColor PickedColor() const { return FPicked; }

private:
    TImagePickView *FView;
    QLabel *FStatus;
    TColor FPicked = clNone;
};
