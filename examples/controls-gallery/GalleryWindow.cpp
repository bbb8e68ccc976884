#include "GalleryWindow.h"

#include "controls/Canvas.h"
#include "controls/FlipPanel.h"
#include "controls/Gradient.h"
#include "controls/Splitter.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr TColor WindowFace = 14079702; // the main window's grey

// A rectangle painted by one gradient.
class TGradientSwatch : public QWidget {
public:
    TGradientSwatch(TDgradOrientation Orientation, TDgradBalanceMode Mode, QWidget *Parent = nullptr)
        : QWidget(Parent)
    {
        FGradient.SetOrientation(Orientation);
        FGradient.SetBalanceMode(Mode);
        FGradient.SetColorFrom(RgbToColor(214, 226, 246));
        FGradient.SetColorTo(RgbToColor(70, 110, 180));
        FGradient.AngleClipRect = true;
        setFixedSize(110, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PrepareCanvas(p);
        FGradient.Draw(p, rect());
        FrameRect(p, rect(), RgbToColor(120, 120, 120));
    }

private:
    TQHGradientEx FGradient;
};

// A plain coloured area, the stand-in for a section's content.
class TFill : public QWidget {
public:
    TFill(TColor Color, QWidget *Parent = nullptr) : QWidget(Parent), FColor(Color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        FillRect(p, rect(), FColor);
    }

private:
    TColor FColor;
};

QLabel *Caption(const QString &Text)
{
    auto *label = new QLabel(Text);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

QLabel *Title(const QString &Text)
{
    auto *label = new QLabel(Text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

// The header look of the main window's three sections.
void ApplyWindowLook(TQHNxFlipPanel &Panel)
{
    Panel.SetAdaptiveColors(false);
    Panel.SetHeaderColor(0xC1C1C1);
    Panel.SetHeaderColorTo(0xB9B9B9);
    Panel.SetHeaderHotColor(0xC8C8C8);
    Panel.SetHeaderHotColorTo(0xAAAAAA);
    Panel.SetHeaderHotTrack(true);
    Panel.SetHeaderHotBorderSize(0);
    Panel.SetHeaderTopGradientSize(1);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    font.setBold(true);
    Panel.SetHeaderFont(font);
    Panel.SetHeaderFontColor(3155491);
    Panel.SetHeaderHeight(20);
    Panel.SetHeaderStyle(hsGradient);
    Panel.SetToggleTriangleColor(0x6D4738);
    Panel.SetToggleTriangleCollapsedDeltaY(1);
}

TQHNxFlipPanel *Section(const QString &Caption, int Height, TColor Body)
{
    auto *panel = new TQHNxFlipPanel;
    ApplyWindowLook(*panel);
    panel->SetCaption(Caption);
    panel->SetHeight(Height);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TFill(Body));
    return panel;
}

// Makes a control look as it does while the mouse is over it at Pos.
void ShowHot(QWidget *Widget, QPoint Pos)
{
    QEnterEvent enter(Pos, Pos, Widget->mapToGlobal(Pos));
    QCoreApplication::sendEvent(Widget, &enter);
    QMouseEvent move(QEvent::MouseMove, Pos, Widget->mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &move);
}

} // namespace

TGalleryWindow::TGalleryWindow(QWidget *Parent) : QWidget(Parent)
{
    setWindowTitle(QStringLiteral("Hueset controls"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(WindowFace));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(GradientSection(), 0, 0, 1, 2);
    grid->addWidget(FlipPanelSection(), 1, 0);
    grid->addWidget(HeaderStyleSection(), 1, 1);
    grid->addWidget(SplitterSection(), 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

QWidget *TGalleryWindow::GradientSection()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title(QStringLiteral("Gradients")), 0, 0, 1, 6);
    const struct {
        TDgradOrientation Orientation;
        TDgradBalanceMode Mode;
        const char *Name;
    } cases[] = {
        {dgdVertical, bmNormal, "vertical"},    {dgdHorizontal, bmNormal, "horizontal"},
        {dgdAngle, bmNormal, "angle 45"},       {dgdRadial, bmNormal, "radial"},
        {dgdRectangle, bmNormal, "rectangle"},  {dgdAngle, bmMirror, "angle, mirrored"},
        {dgdVertical, bmMirror, "mirrored"},    {dgdHorizontal, bmReverse, "reverse"},
        {dgdRadial, bmMirror, "radial mirror"}, {dgdRectangle, bmInvertReverse, "invert reverse"},
    };
    int column = 0, row = 1;
    for (const auto &c : cases) {
        layout->addWidget(new TGradientSwatch(c.Orientation, c.Mode), row, column);
        layout->addWidget(Caption(QString::fromLatin1(c.Name)), row + 1, column);
        if (++column == 5) {
            column = 0;
            row += 2;
        }
    }
    return box;
}

QWidget *TGalleryWindow::FlipPanelSection()
{
    auto *box = new QWidget;
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Title(QStringLiteral("Flip panels: expanded and collapsed (click a header)")));

    auto *row = new QHBoxLayout;
    outer->addLayout(row);

    // The main window's left column: three stacked sections, the middle one collapsed.
    auto *column = new TFill(12171705);
    column->setFixedWidth(300);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(Section(QStringLiteral("COLOR  PICKER"), 87, 15132390));
    TQHNxFlipPanel *collapsed = Section(QStringLiteral("SET / COPY  COLOR"), 213, 14342874);
    stack->addWidget(collapsed);
    stack->addWidget(Section(QStringLiteral("ADD / REPLACE  COLOR"), 131, 15132390));
    stack->addStretch();
    collapsed->SetExpanded(false);
    row->addWidget(column);

    // Button looks: glyphs, the classic box, right to left.
    auto *looks = new QVBoxLayout;
    looks->setSpacing(6);
    auto addLook = [&](const QString &Caption, auto Setup) {
        auto *panel = Section(Caption, 60, 15132390);
        Setup(*panel);
        looks->addWidget(panel);
    };
    addLook(QStringLiteral("&Glyph buttons, expanded"),
            [](TQHNxFlipPanel &p) { p.SetToggleTriangle(false); });
    addLook(QStringLiteral("Glyph buttons, collapsed"), [](TQHNxFlipPanel &p) {
        p.SetToggleTriangle(false);
        p.SetExpanded(false);
    });
    addLook(QStringLiteral("Classic box, expanded"), [](TQHNxFlipPanel &p) {
        p.SetToggleTriangle(false);
        p.SetThemesActive(false);
    });
    addLook(QStringLiteral("Classic box, collapsed"), [](TQHNxFlipPanel &p) {
        p.SetToggleTriangle(false);
        p.SetThemesActive(false);
        p.SetExpanded(false);
    });
    addLook(QStringLiteral("Right to left, with a border"), [](TQHNxFlipPanel &p) {
        p.SetDrawDirection(diRightToLeft);
        p.SetBorderWidth(1);
        p.SetBorderColor(RgbToColor(120, 120, 120));
    });
    addLook(QStringLiteral("Hot header (mouse over it)"),
            [](TQHNxFlipPanel &p) { ShowHot(&p, QPoint(200, 10)); });
    addLook(QStringLiteral("Collapsed, other caption"), [](TQHNxFlipPanel &p) {
        p.SetCaptionCollapsed(QStringLiteral("Collapsed: click to open"));
        p.SetExpanded(false);
    });
    looks->addStretch();
    auto *lookBox = new QWidget;
    lookBox->setFixedWidth(260);
    lookBox->setLayout(looks);
    looks->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lookBox);
    row->addStretch();
    return box;
}

QWidget *TGalleryWindow::HeaderStyleSection()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(Title(QStringLiteral("Header styles")));
    const struct {
        THeaderStyle Style;
        const char *Name;
    } styles[] = {
        {hsSolid, "hsSolid"},
        {hsGradient, "hsGradient"},
        {hsInverseGradient, "hsInverseGradient"},
        {hsFadeAway, "hsFadeAway"},
        {hsTopGradient, "hsTopGradient"},
    };
    for (const auto &s : styles) {
        auto *panel = new TQHNxFlipPanel;
        panel->SetHeaderStyle(s.Style);
        panel->SetHeaderColor(RgbToColor(236, 240, 248));
        panel->SetHeaderColorTo(RgbToColor(120, 146, 196));
        panel->SetHeaderHotColor(RgbToColor(255, 244, 214));
        panel->SetHeaderHotColorTo(RgbToColor(230, 170, 70));
        panel->SetHeaderHotTrack(true);
        panel->SetHeaderHeight(22);
        panel->SetHeaderTopGradientSize(6);
        panel->SetBackgroundStyle(bsVertGradient);
        panel->SetColor(clWhite);
        panel->SetBackgroundColor(RgbToColor(226, 232, 242));
        panel->SetCaption(QString::fromLatin1(s.Name));
        panel->SetHeight(48);
        panel->setFixedWidth(240);
        layout->addWidget(panel);
    }
    layout->addStretch();
    return box;
}

QWidget *TGalleryWindow::SplitterSection()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title(QStringLiteral("Splitters: grip styles (drag them; double-click \"border\" or "
                                           "\"glyph\")")),
                      0, 0, 1, 8);
    const struct {
        TSplitterGripStyle Grip;
        const char *Name;
        bool Glyph;
    } grips[] = {
        {sgFlatDots, "flat dots", false},     {sgDots, "dots", false},
        {sgSingleLine, "single line", false}, {sgDoubleLine, "double line", false},
        {sgNone, "border, none", false},      {sgNone, "glyph", true},
        {sgFlatDots, "hot", false},
    };
    int column = 0;
    for (const auto &g : grips) {
        auto *frame = new TFill(RgbToColor(224, 224, 224));
        frame->setFixedSize(104, 110);
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *neighbour = new TFill(15132390);
        neighbour->setFixedWidth(50);
        auto *splitter = new TQHAdvSplitter;
        splitter->setFixedWidth(10);
        splitter->SetGripStyle(g.Grip);
        TSplitterAppearance *a = splitter->Appearance();
        a->SetColor(RgbToColor(240, 240, 240));
        a->SetColorTo(RgbToColor(170, 170, 170));
        a->SetColorHot(RgbToColor(255, 248, 225));
        a->SetColorHotTo(RgbToColor(230, 180, 90));
        a->SetGripPenColor(RgbToColor(90, 90, 90));
        a->SetGripBrushColor(RgbToColor(250, 250, 250));
        if (g.Glyph) {
            QImage glyph(4, 16, QImage::Format_ARGB32);
            glyph.fill(Qt::transparent);
            for (int y = 0; y < 16; y += 3)
                for (int x = 0; x < 4 - (y % 2); ++x)
                    glyph.setPixelColor(x, y, QColor(40, 80, 160));
            splitter->SetGlyph(glyph);
            splitter->SetDblClickAction(dbaOpenClose);
            splitter->SetMinSize(10);
        }
        if (g.Grip == sgNone && !g.Glyph) {
            splitter->SetDefaultSize(30);
            a->SetBorderColor(RgbToColor(120, 120, 120));
        }
        row->addWidget(neighbour);
        row->addWidget(splitter);
        row->addStretch();
        if (QLatin1String(g.Name) == QLatin1String("hot"))
            ShowHot(splitter, QPoint(4, 50));
        layout->addWidget(frame, 1, column);
        layout->addWidget(Caption(QString::fromLatin1(g.Name)), 2, column);
        ++column;
    }

    // The main window's splitter: flat face, flat dots, 6 wide.
    auto *frame = new TFill(RgbToColor(224, 224, 224));
    frame->setFixedSize(104, 110);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *neighbour = new TFill(12171705);
    neighbour->setFixedWidth(50);
    auto *splitter = new TQHAdvSplitter;
    splitter->setFixedWidth(6);
    TSplitterAppearance *a = splitter->Appearance();
    a->SetColor(WindowFace);
    a->SetColorTo(WindowFace);
    a->SetColorHot(12369084);
    a->SetColorHotTo(12369084);
    a->SetGripBrushColor(clNone);
    a->SetGripPenColor(7960953);
    splitter->SetGripStyle(sgFlatDots);
    row->addWidget(neighbour);
    row->addWidget(splitter);
    row->addWidget(new TFill(14737632), 1);
    layout->addWidget(frame, 1, column);
    layout->addWidget(Caption(QStringLiteral("main window")), 2, column);
    layout->setColumnStretch(column + 1, 1);
    return box;
}
