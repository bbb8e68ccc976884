#include "app/SwatchRow.h"

#include "color/ColorNotations.h"
#include "controls/SwatchButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSwatchRow::TSwatchRow(const QString &Title, QWidget *Parent) : QWidget(Parent), FTitle(Title)
{
    FLabel = new QLabel(Title, this);
    FAdd = new QPushButton(QStringLiteral("Add to palette"), this);
    FAdd->setAccessibleName(QStringLiteral("Add %1 to palette").arg(Title));
    connect(FAdd, &QPushButton::clicked, this, [this] { emit AddRequested(FTitle, FColors); });

    auto *header = new QHBoxLayout;
    header->addWidget(FLabel);
    header->addStretch(1);
    header->addWidget(FAdd);
    FSwatchLayout = new QHBoxLayout;
    FSwatchLayout->setSpacing(2);
    FSwatchLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addLayout(header);
    layout->addLayout(FSwatchLayout);
}

void TSwatchRow::SetColors(const QList<TColor> &Colors)
{
    if (Colors == FColors)
        return;
    FColors = Colors;
    while (FSwatches.size() < FColors.size()) {
        auto *swatch = new TSwatchButton(this);
        swatch->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(swatch, &QAbstractButton::clicked, this,
                [this, swatch] { emit ColorChosen(swatch->Color()); });
        connect(swatch, &TSwatchButton::CopyRequested, this, &TSwatchRow::CopyRequested);
        FSwatchLayout->insertWidget(FSwatches.size(), swatch);
        FSwatches << swatch;
    }
    while (FSwatches.size() > FColors.size())
        delete FSwatches.takeLast();
    for (qsizetype i = 0; i < FColors.size(); ++i) {
        const QString html = ColorToHtmlStr(FColors[i], u"#", false);
        FSwatches[i]->SetColor(FColors[i]);
        FSwatches[i]->SetCaption(html);
        FSwatches[i]->setAccessibleName(QStringLiteral("%1 %2: %3").arg(FTitle).arg(i + 1).arg(html));
        FSwatches[i]->setToolTip(html);
    }
    FAdd->setEnabled(!FColors.isEmpty());
}
