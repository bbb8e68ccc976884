/*
 * Builds the window around a TImagePickView and turns the view's signals into a status text and a
 * dialog result. Each change of the current pixel rewrites the label, while a pick stores the
 * colour and accepts the dialog; Cancel rejects it and leaves the stored colour as it was.
 * SetImage hands over the picture and moves the focus to the view.
 */
#include "picker/ImagePickDialog.h"

#include "color/ColorNotations.h"
#include "picker/ImagePickView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TImagePickDialog::TImagePickDialog(QWidget *Parent)
    : QDialog(Parent), FView(new TImagePickView(this)), FStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("ImagePickDialog"));
    setWindowTitle(QStringLiteral("Pick a color from the image"));
    auto *hint =
        new QLabel(QStringLiteral("Click or press Enter to take a pixel. Wheel, + and - zoom, 0 fits; "
                                  "drag or use the arrow keys to move."),
                   this);
    hint->setWordWrap(true);
    FStatus->setObjectName(QStringLiteral("lbImagePixel"));
    FStatus->setAccessibleName(QStringLiteral("Pixel under the cursor"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    auto *fit = buttons->addButton(QStringLiteral("Fit"), QDialogButtonBox::ActionRole);
    fit->setAccessibleName(QStringLiteral("Fit"));
    // As an auto-default button, Fit could be pressed by an Enter meant for taking a pixel.
    fit->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(FView, 1);
    layout->addWidget(FStatus);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fit, &QPushButton::clicked, FView, &TImagePickView::FitToView);
    connect(FView, &TImagePickView::CurrentPixelChanged, this, [this](QPoint Pixel, TColor Color) {
        FStatus->setText(QStringLiteral("%1, %2: %3")
                             .arg(Pixel.x())
                             .arg(Pixel.y())
                             .arg(ColorToHtmlStr(Color, u"#", true)));
    });
    // The colour is stored before accept(), so code that runs on acceptance already reads it from
    // PickedColor().
    connect(FView, &TImagePickView::ColorPicked, this, [this](TColor Color) {
        FPicked = Color;
        accept();
    });
    resize(900, 650);
}

void TImagePickDialog::SetImage(const QImage &Image, const QString &Title)
{
    setWindowTitle(QStringLiteral("Pick a color from %1").arg(Title));
    FView->SetImage(Image);
    // The arrow keys and Enter then work at once, without a click on the view first.
    FView->setFocus();
}
