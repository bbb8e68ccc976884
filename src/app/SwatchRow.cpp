/*
 * Builds a titled row with a button above a swatch strip and passes the strip's signals on as its
 * own. SetColors is the one place that changes the colours, and it updates the stored list, the
 * strip and the button together.
 */
#include "app/SwatchRow.h"

#include "color/ColorNotations.h"
#include "controls/SwatchStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSwatchRow::TSwatchRow(const QString &Title, QWidget *Parent) : QWidget(Parent), FTitle(Title)
{
    FLabel = new QLabel(Title, this);
    FAdd = new QPushButton(QStringLiteral("Add to palette"), this);
    FAdd->setAccessibleName(QStringLiteral("Add %1 to palette").arg(Title));
    // The members are read at the click, so the signal carries the colours shown then.
    connect(FAdd, &QPushButton::clicked, this, [this] { emit AddRequested(FTitle, FColors); });
    FStrip = new TSwatchStrip(this);
    FStrip->SetTitle(Title);
    FStrip->setAccessibleName(QStringLiteral("%1 colors").arg(Title));
    connect(FStrip, &TSwatchStrip::ColorChosen, this, &TSwatchRow::ColorChosen);
    connect(FStrip, &TSwatchStrip::CopyRequested, this, &TSwatchRow::CopyRequested);

    auto *header = new QHBoxLayout;
    header->addWidget(FLabel);
    header->addStretch(1);
    header->addWidget(FAdd);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addLayout(header);
    layout->addWidget(FStrip);
}

void TSwatchRow::SetColors(const QList<TColor> &Colors)
{
    // An unchanged list skips the rebuilding of captions and swatches.
    if (Colors == FColors)
        return;
    FColors = Colors;
    QStringList captions;
    captions.reserve(FColors.size());
    // Captions are matched to colours by position, one for each.
    for (TColor color : FColors)
        captions << ColorToHtmlStr(color, u"#", false);
    FStrip->SetSwatches(FColors, captions);
    FAdd->setEnabled(!FColors.isEmpty());
}
