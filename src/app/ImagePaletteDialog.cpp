/*
 * Previews the palette taken from an image and lets the user decide what to do with it. SetImage
 * reduces the image once to samples; a slider move extracts colours from those samples again,
 * while a new order only sorts the colours already found. Both routes end in ShowColors, which
 * refills the swatch list, updates the preview and emits ColorsChanged. The preview holds a
 * pointer to the dialog's FColors, not a copy, so a change to that vector must be followed by
 * ShowColors.
 */
#include "app/ImagePaletteDialog.h"

#include "color/ColorNotations.h"
#include "colors/QtColor.h"
#include "image/ImageDecoding.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The preview keeps a copy no larger than this on each side; the fit is drawn from it.
constexpr int PreviewEdge = 1600;
constexpr int SwatchIconSize = 24;
constexpr double MarkerRadius = 7;

QIcon SwatchIcon(TColor Color)
{
    QPixmap pixmap(SwatchIconSize, SwatchIconSize);
    pixmap.fill(ToQColor(Color));
    QPainter p(&pixmap);
    p.setPen(QColor(0, 0, 0, 90));
    // The outline reaches one pixel past the size given, so 24 - 1 = 23 keeps its right and bottom
    // edges inside the pixmap.
    p.drawRect(0, 0, SwatchIconSize - 1, SwatchIconSize - 1);
    return QIcon(pixmap);
}

} // namespace

// The image fitted to its widget, a ring filled with each colour where it sits.
class TImagePaletteDialog::TMarkedImage : public QWidget {
public:
    explicit TMarkedImage(QWidget *Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("ImagePalettePreview"));
        setAccessibleName(QStringLiteral("Image preview"));
        setMinimumSize(240, 180);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void SetImage(const QImage &Image)
    {
        // Taken before any scaling, because the colours' X and Y count pixels of the original. A
        // 4000 x 3000 image is kept as 1600 x 1200, but its markers still divide by 4000 and 3000.
        FSourceSize = Image.size();
        FImage = Image.width() > PreviewEdge || Image.height() > PreviewEdge
                     ? Image.scaled(PreviewEdge, PreviewEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : Image;
        update();
    }
    // Colors is borrowed and read again at each paint, so it must stay alive. Highlighted is an
    // index into it; -1 matches no colour and leaves the markers at one size.
    void SetColors(const std::vector<TExtractedColor> *Colors, int Highlighted)
    {
        FColors = Colors;
        FHighlighted = Highlighted;
        update();
    }
    /// Where the image is drawn.
    QRectF ImageRect() const
    {
        if (FImage.isNull())
            return {};
        // Small images are enlarged too. A 1600 x 800 copy in an 800 x 600 widget becomes 800 x
        // 400, centred with 100 pixels free above and below.
        const QSizeF fitted = QSizeF(FImage.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height()};
    }
    /// The widget point of a source pixel's centre.
    QPointF MarkerPoint(const TExtractedColor &Color) const
    {
        // With a 4000 x 2000 source drawn at (0, 100) in 800 x 400, pixel (1999, 999) lands at
        // 1999.5 * 800 / 4000 = 399.9 and 100 + 999.5 * 400 / 2000 = 299.9. The source size is a
        // divisor, so an image must be set first; paintEvent checks that.
        const QRectF r = ImageRect();
        return {r.left() + (Color.X + 0.5) * r.width() / FSourceSize.width(),
                r.top() + (Color.Y + 0.5) * r.height() / FSourceSize.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (FImage.isNull())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ImageRect(), FImage);
        if (!FColors)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < FColors->size(); ++i) {
            const TExtractedColor &color = (*FColors)[i];
            const double radius = int(i) == FHighlighted ? MarkerRadius * 1.6 : MarkerRadius;
            const QPointF centre = MarkerPoint(color);
            p.setBrush(ToQColor(color.Color));
            // Two outlines keep the marker visible on light and dark pixels. The second ellipse
            // fills again and covers the inner half of the black line: at radius 7 black spans 5
            // to 9 and white 6.25 to 7.75, which leaves a dark rim outside.
            p.setPen(QPen(Qt::black, 4));
            p.drawEllipse(centre, radius, radius);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawEllipse(centre, radius, radius);
        }
    }

private:
    QImage FImage;
    QSize FSourceSize;
    const std::vector<TExtractedColor> *FColors = nullptr;
    int FHighlighted = -1;
};

TImagePaletteDialog::TImagePaletteDialog(QWidget *Parent)
    : QDialog(Parent), FPreview(new TMarkedImage(this)), FSwatches(new QListWidget(this)),
      FSlider(new QSlider(Qt::Horizontal, this)), FCountLabel(new QLabel(this)), FOrder(new QComboBox(this))
{
    setObjectName(QStringLiteral("ImagePaletteDialog"));
    setWindowTitle(QStringLiteral("Palette from image"));

    FSwatches->setObjectName(QStringLiteral("lvImageColors"));
    FSwatches->setAccessibleName(QStringLiteral("Colors"));
    FSwatches->setIconSize(QSize(SwatchIconSize, SwatchIconSize));
    FSwatches->setMinimumWidth(230);
    FSlider->setObjectName(QStringLiteral("tbImageColorCount"));
    FSlider->setAccessibleName(QStringLiteral("Number of colors"));
    FSlider->setRange(MinExtractedColors, MaxExtractedColors);
    // Set before the signals are connected below, so building the dialog extracts nothing from the
    // still empty samples.
    FSlider->setValue(DefaultExtractedColors);
    FSlider->setPageStep(4);
    FCountLabel->setBuddy(FSlider);
    FOrder->setObjectName(QStringLiteral("cbImageColorOrder"));
    FOrder->setAccessibleName(QStringLiteral("Order"));
    // Order and SetOrder rely on these positions: 0 is by share, 1 is by hue.
    FOrder->addItem(QStringLiteral("By share"));
    FOrder->addItem(QStringLiteral("By hue"));
    auto *orderLabel = new QLabel(QStringLiteral("&Order:"), this);
    orderLabel->setBuddy(FOrder);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *add = buttons->addButton(QStringLiteral("Add as group"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("btnAddAsGroup"));
    add->setAccessibleName(add->text());
    add->setDefault(true);
    QPushButton *replace =
        buttons->addButton(QStringLiteral("Replace palette"), QDialogButtonBox::AcceptRole);
    replace->setObjectName(QStringLiteral("btnReplacePalette"));
    replace->setAccessibleName(replace->text());
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setAccessibleName(QStringLiteral("Cancel"));

    auto *controls = new QHBoxLayout;
    controls->addWidget(FCountLabel);
    controls->addWidget(FSlider, 1);
    controls->addWidget(orderLabel);
    controls->addWidget(FOrder);
    auto *body = new QHBoxLayout;
    body->addWidget(FPreview, 1);
    body->addWidget(FSwatches);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(controls);
    layout->addWidget(buttons);

    connect(FSlider, &QSlider::valueChanged, this, [this] { Recompute(); });
    connect(FOrder, &QComboBox::currentIndexChanged, this, [this] {
        SortExtractedColors(FColors, Order());
        ShowColors();
    });
    connect(FSwatches, &QListWidget::currentRowChanged, this,
            [this](int Row) { FPreview->SetColors(&FColors, Row); });
    // Both buttons have the accept role, so the box's accepted signal could not tell them apart;
    // each click passes its own choice.
    connect(add, &QPushButton::clicked, this, [this] { Choose(TImagePaletteChoice::AddAsGroup); });
    connect(replace, &QPushButton::clicked, this, [this] { Choose(TImagePaletteChoice::ReplacePalette); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(860, 560);
}

TImagePaletteDialog::~TImagePaletteDialog() = default;

void TImagePaletteDialog::SetImage(const QImage &Image, const QString &Name)
{
    FName = Name;
    setWindowTitle(QStringLiteral("Palette from %1").arg(Name));
    FPreview->SetImage(Image);
    FSamples = PrepareImageSamples(ImagePixels(Image));
    // Called directly because a new image leaves the slider where it is, so no valueChanged would
    // come.
    Recompute();
}

int TImagePaletteDialog::ColorCount() const
{
    return FSlider->value();
}

void TImagePaletteDialog::SetColorCount(int Count)
{
    // QSlider clamps the count to its range and emits valueChanged only for a real change, so
    // passing the present count starts no new extraction.
    FSlider->setValue(Count);
}

TExtractedOrder TImagePaletteDialog::Order() const
{
    return FOrder->currentIndex() == 1 ? TExtractedOrder::ByHue : TExtractedOrder::ByShare;
}

void TImagePaletteDialog::SetOrder(TExtractedOrder Order)
{
    FOrder->setCurrentIndex(Order == TExtractedOrder::ByHue ? 1 : 0);
}

void TImagePaletteDialog::Recompute()
{
    FCountLabel->setText(QStringLiteral("&Colors: %1").arg(FSlider->value()));
    FColors = ExtractColors(FSamples, FSlider->value(), Order());
    ShowColors();
}

void TImagePaletteDialog::ShowColors()
{
    FSwatches->clear();
    for (const TExtractedColor &color : FColors) {
        // One arg call fills both places in a single pass, so a percent sign in the caption cannot
        // be taken for a placeholder. The list, given as parent, takes the item.
        auto *item =
            new QListWidgetItem(SwatchIcon(color.Color),
                                QStringLiteral("%1  %2").arg(ExtractedColorCaption(color),
                                                             ColorToHtmlStr(color.Color, u"#", true)),
                                FSwatches);
        item->setData(Qt::AccessibleTextRole, item->text());
    }
    FPreview->SetColors(&FColors, -1);
    emit ColorsChanged();
}

void TImagePaletteDialog::Choose(TImagePaletteChoice Choice)
{
    // Stored before accept(), whose signals may lead straight to a reader of Choice(). Cancelling
    // does not pass here, so FChoice keeps its initial Cancel until a button is chosen.
    FChoice = Choice;
    accept();
}
