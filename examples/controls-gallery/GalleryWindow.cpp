/*
 * Builds a window that shows the custom controls side by side in their different looks and states.
 * The TGalleryWindow constructor calls one builder per section; each returns a box without a
 * parent, which the constructor's grid then adopts. Most builders walk a small local table and
 * turn each entry into one control with a caption under it, so a new sample is usually a new table
 * line plus a check of the grid positions that follow. States that normally need a mouse are
 * produced during construction, by sending events to the control or by setting the state directly.
 * Nothing is stored in members: once placed, the controls belong to the Qt parent tree.
 */
#include "GalleryWindow.h"

#include "colors/QtColor.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/FlipPanel.h"
#include "controls/Gradient.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "controls/Splitter.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// 14079702 is 0xD6D6D6. All three channels are equal, so the value reads the same in either byte
// order.
constexpr TColor WindowFace = 14079702; // the main window's grey

// A plain coloured area, the stand-in for a section's content.
class TFill : public QWidget {
public:
    // Parent may stay null, because a layout that belongs to a widget adopts the fill when it is
    // added.
    TFill(TColor Color, QWidget *Parent = nullptr) : QWidget(Parent), FColor(Color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Fills the whole rectangle whatever region was asked for. The widget has no other
        // background, so its look depends on this call alone.
        QPainter p(this);
        FillRect(p, rect(), FColor);
    }

private:
    TColor FColor;
};

// The label has no parent; the caller must add it to a layout, which then takes ownership. The
// text is centred inside the label, so it stands in the middle under a control when the label gets
// the full cell width.
QLabel *Caption(const QString &Text)
{
    auto *label = new QLabel(Text);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    // A size in pixels keeps the text in proportion to the samples, whose sizes are fixed in
    // pixels too; a point size would change with the screen's DPI.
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
    // Section() calls this before it sets caption and height, so a change here reaches each panel
    // of FlipPanelSection(). The samples of HeaderStyleSection() don't pass through here and set
    // their own colours.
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

// Returns a flip panel without a parent, in the main window's look, with a plain fill as its
// content. The parameter Caption hides the helper function Caption() in this body.
TQHNxFlipPanel *Section(const QString &Caption, int Height, TColor Body)
{
    auto *panel = new TQHNxFlipPanel;
    ApplyWindowLook(*panel);
    panel->SetCaption(Caption);
    panel->SetHeight(Height);
    auto *layout = new QVBoxLayout(panel);
    // Without the zero margins the style's default layout margins would leave a gap around the
    // fill.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TFill(Body));
    return panel;
}

// An icon of the gallery's resources as a 16 x 16 image with alpha.
QImage Icon(const QString &Name)
{
    // Painting goes to the premultiplied format, which QPainter handles best; the result is
    // converted to straight alpha at the end.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the SVG is drawn over it.
    // A name that isn't in the resources draws nothing and gives a fully transparent icon.
    image.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/gallery/%1.svg").arg(Name));
    QPainter p(&image);
    svg.render(&p);
    // The painter must let go of the image before the image is converted and returned.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Makes a control look as it does while the mouse is over it at Pos.
void ShowHot(QWidget *Widget, QPoint Pos)
{
    // Pos is in the widget's own coordinates and has to lie inside it, so callers set the size
    // first. sendEvent delivers at once, which means this works before the window is shown.
    QEnterEvent enter(Pos, Pos, Widget->mapToGlobal(Pos));
    QCoreApplication::sendEvent(Widget, &enter);
    // Qt passes a move without a pressed button only to widgets with mouse tracking on; for others
    // the enter event alone has to bring the hot look. No leave event is sent afterwards, so
    // nothing here takes that look back.
    QMouseEvent move(QEvent::MouseMove, Pos, Widget->mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &move);
}

// Makes a control look as it does while a mouse button is held down over it.
void ShowDown(QWidget *Widget, QPoint Pos)
{
    // The pointer has to be over the control before the press, the order in which a real mouse
    // would do it.
    ShowHot(Widget, Pos);
    // No release follows, so the control is left in the middle of a click and keeps its pressed
    // look.
    QMouseEvent press(QEvent::MouseButtonPress, Pos, Widget->mapToGlobal(Pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &press);
}

} // namespace

TGalleryWindow::TGalleryWindow(QWidget *Parent) : QWidget(Parent)
{
    setWindowTitle(QStringLiteral("Hueset controls"));
    QPalette pal = palette();
    // Child widgets inherit this palette, so the labels and boxes of the sections follow the same
    // grey.
    pal.setColor(QPalette::Window, ToQColor(WindowFace));
    setPalette(pal);
    // A widget placed inside a parent paints its palette background only with this switched on; a
    // top-level window would do so anyway.
    setAutoFillBackground(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(PanelSection(), 0, 0);
    grid->addWidget(SpeedButtonSection(), 0, 1);
    grid->addWidget(FlipPanelSection(), 1, 0);
    grid->addWidget(HeaderStyleSection(), 1, 1);
    grid->addWidget(SplitterSection(), 2, 0, 1, 2);
    grid->addWidget(PngButtonSection(), 3, 0, 1, 2);
    // Row 4 is empty and takes all spare height, so the sections keep their natural height when
    // the window is enlarged.
    grid->setRowStretch(4, 1);
}

QWidget *TGalleryWindow::PanelSection()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title(QStringLiteral("Decorated panels: gradient orientations")), 0, 0, 1, 5);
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
    // Row 0 holds the title. Each line of samples uses two grid rows, the panels and then their
    // captions, hence the step of 2 below.
    int column = 0, row = 1;
    for (const auto &c : cases) {
        auto *panel = new TQHPanel;
        panel->setFixedSize(110, 64);
        TQHPanelAppearance *a = panel->Appearance();
        a->SetUpperGradientPercent(100);
        TQHGradientEx *g = a->UpperGradient();
        g->SetOrientation(c.Orientation);
        g->SetBalanceMode(c.Mode);
        g->SetColorFrom(RgbToColor(214, 226, 246));
        g->SetColorTo(RgbToColor(70, 110, 180));
        // Each side of the border is an object of its own, so the colour has to be set four times.
        for (TQHPanelBorder *border :
             {a->Borders()->Left(), a->Borders()->Top(), a->Borders()->Right(), a->Borders()->Bottom()})
            border->SetPenColor(RgbToColor(120, 120, 120));
        layout->addWidget(panel, row, column);
        layout->addWidget(Caption(QString::fromLatin1(c.Name)), row + 1, column);
        if (++column == 5) {
            column = 0;
            row += 2;
        }
    }

    // The main window's look: an angle gradient, mirrored, with a bar and a caption.
    auto *panel = new TQHPanel;
    panel->setFixedSize(230, 64);
    TQHPanelAppearance *a = panel->Appearance();
    a->SetUpperGradientPercent(100);
    a->UpperGradient()->SetOrientation(dgdAngle);
    a->UpperGradient()->SetBalanceMode(bmMirror);
    a->UpperGradient()->SetColorFrom(13816530);
    a->UpperGradient()->SetColorTo(15132390);
    TQHPanelHorizontalBar *bar = panel->HorizontalBars()->Add();
    bar->SetBarPosition(hbpFromBottom);
    // The position counts from the bottom edge, so 0 puts the bar at the foot of the panel, where
    // it takes 18 of the 64 pixels.
    bar->SetPosY(0);
    bar->SetHeight(18);
    bar->Gradient()->SetColorFrom(15000804);
    bar->Gradient()->SetColorTo(14211288);
    TQHPanelCaption *caption = panel->Captions()->Add();
    caption->SetText(QStringLiteral("bar and caption"));
    caption->SetPosX(6);
    caption->SetPosY(6);
    layout->addWidget(panel, row, 0, 1, 2);
    layout->addWidget(Caption(QStringLiteral("main window look")), row + 1, 0, 1, 2);
    return box;
}

QWidget *TGalleryWindow::SpeedButtonSection()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title(QStringLiteral("Speed buttons")), 0, 0, 1, 2);
    const char *states[] = {"normal", "hot", "down", "disabled"};
    // i is both the index into states and the grid line: state i stands in row i + 1, with the
    // icon-only button in column 0 and the captioned one in column 1.
    for (int i = 0; i < 4; ++i) {
        for (int withCaption = 0; withCaption < 2; ++withCaption) {
            auto *button = new TQHBasicSpeedButton;
            button->setFixedSize(withCaption ? 96 : 28, 26);
            button->SetPngImage(Icon(withCaption ? QStringLiteral("ok") : QStringLiteral("clipboard_copy")));
            button->SetCaption(withCaption ? QStringLiteral("OK") : QString());
            TQHBasicSpeedButtonAppearance *a = button->Appearance();
            a->SetShowCaption(withCaption != 0);
            // Each button gets the colours of all four states, not just the one it demonstrates,
            // so the "normal" sample also reacts properly when the real mouse moves over it.
            a->Normal()->SetColor(RgbToColor(236, 236, 236));
            a->Normal()->SetBorderColor(RgbToColor(176, 176, 176));
            a->Normal()->SetFontColor(RgbToColor(30, 30, 30));
            a->Hot()->SetFontColor(RgbToColor(20, 40, 90));
            a->Down()->SetFontColor(RgbToColor(10, 30, 80));
            a->Hot()->SetColor(RgbToColor(222, 234, 250));
            a->Hot()->SetBorderColor(RgbToColor(110, 150, 214));
            a->Down()->SetColor(RgbToColor(188, 208, 240));
            a->Down()->SetBorderColor(RgbToColor(80, 120, 196));
            a->Disabled()->SetColor(RgbToColor(236, 236, 236));
            a->Disabled()->SetBorderColor(RgbToColor(200, 200, 200));
            a->Disabled()->SetFontColor(RgbToColor(150, 150, 150));
            if (i == 1)
                ShowHot(button, QPoint(5, 5));
            if (i == 2)
                ShowDown(button, QPoint(5, 5));
            if (i == 3)
                button->setEnabled(false);
            layout->addWidget(button, i + 1, withCaption);
        }
        layout->addWidget(Caption(QString::fromLatin1(states[i])), i + 1, 2,
                          Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Rows 1 to 4 and columns 0 to 2 are in use; the empty row 5 and column 3 take the spare space
    // and keep the buttons packed together at the top left.
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(3, 1);
    return box;
}

QWidget *TGalleryWindow::PngButtonSection()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title(QStringLiteral("PNG buttons: the Aero and the dark grey colour maps")), 0, 0, 1,
                      6);
    const char *states[] = {"normal", "hot", "down", "default", "disabled"};
    const struct {
        TQHButtonColorMapType Map;
        const char *Name;
    } maps[] = {{cmtAero, "cmtAero"}, {cmtGrayDark, "cmtGrayDark"}};
    // The maps use rows 1 and 2, and row 3 holds the state captions. A third map would run into
    // them unless the fixed 3 below moves along.
    int row = 1;
    for (const auto &m : maps) {
        layout->addWidget(Caption(QString::fromLatin1(m.Name)), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        for (int i = 0; i < 5; ++i) {
            auto *button = new TQHPngButton(QStringLiteral("Pick Color..."));
            button->SetColorMapType(m.Map);
            button->SetFontNameAndSize(QStringLiteral("Segoe UI"), 8);
            button->SetPngImage(Icon(QStringLiteral("pin_green")));
            button->setFixedSize(120, 28);
            // Without focus, no sample can show a focus look on top of the state it stands for.
            button->setFocusPolicy(Qt::NoFocus);
            if (i == 1)
                ShowHot(button, QPoint(5, 5));
            // Set directly, unlike in SpeedButtonSection(): no mouse events are needed and no
            // click is started.
            if (i == 2)
                button->setDown(true);
            if (i == 3)
                button->setDefault(true);
            if (i == 4)
                button->setEnabled(false);
            layout->addWidget(button, row, i + 1);
            // The state captions serve both maps, so they are added only during the first pass.
            if (row == 1)
                layout->addWidget(Caption(QString::fromLatin1(states[i])), 3, i + 1);
        }
        ++row;
    }
    layout->setColumnStretch(6, 1);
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
    // Open, the three sections ask for 87 + 213 + 131 = 431 pixels, more than the 300 here. With
    // the middle one collapsed the outer two need 218, and the stretch takes what its header
    // leaves.
    column->setFixedSize(300, 300);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(Section(QStringLiteral("COLOR  PICKER"), 87, 15132390));
    TQHNxFlipPanel *collapsed = Section(QStringLiteral("SET / COPY  COLOR"), 213, 14342874);
    stack->addWidget(collapsed);
    stack->addWidget(Section(QStringLiteral("ADD / REPLACE  COLOR"), 131, 15132390));
    stack->addStretch();
    collapsed->SetExpanded(false);
    // Without the top alignment the column of fixed height would be centred beside the taller list
    // of looks.
    row->addWidget(column, 0, Qt::AlignTop);

    // Button looks: glyphs, the classic box, right to left.
    auto *looks = new QVBoxLayout;
    looks->setSpacing(6);
    // Setup runs on a finished Section(), so its settings override the common look, and before the
    // panel joins the layout. The auto parameter is needed because each lambda passed in has a
    // type of its own. Caption hides the helper function here too.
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
    // The classic box needs both switches: the triangle off, as for the glyph buttons, and themes
    // off on top of that.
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
    // Y 10 is half way down the header of 20 pixels set in ApplyWindowLook(); with a header of 10
    // or less the point would miss it.
    addLook(QStringLiteral("Hot header (mouse over it)"),
            [](TQHNxFlipPanel &p) { ShowHot(&p, QPoint(200, 10)); });
    addLook(QStringLiteral("Collapsed, other caption"), [](TQHNxFlipPanel &p) {
        p.SetCaptionCollapsed(QStringLiteral("Collapsed: click to open"));
        p.SetExpanded(false);
    });
    looks->addStretch();
    auto *lookBox = new QWidget;
    lookBox->setFixedWidth(260);
    // Until now the panels in looks had no parent; setting the layout on lookBox hands all of them
    // to it.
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
        // The two header colours lie far apart, so that the five styles can be told from one
        // another; the hot pair is just as distinct for the real mouse.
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
        // Only the width is fixed. The height goes through the panel's own setter, since a
        // collapsed panel needs less.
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
    // sgNone appears twice, so Glyph tells those two entries apart. The seven entries and the main
    // window's splitter after the loop make the eight columns that the title spans.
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
        // Of the 104 pixels the neighbour takes 50 and the splitter 10; the stretch at the end of
        // the row fills the other 44.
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
            // Draws dotted lines at y = 0, 3, 6, 9, 12 and 15 as rows of solid pixels: 4 wide
            // where y is even and 3 wide where it is odd, which makes the right edge uneven.
            for (int y = 0; y < 16; y += 3)
                for (int x = 0; x < 4 - (y % 2); ++x)
                    glyph.setPixelColor(x, y, QColor(40, 80, 160));
            splitter->SetGlyph(glyph);
            splitter->SetDblClickAction(dbaOpenClose);
            splitter->SetMinSize(10);
        }
        if (g.Grip == sgNone && !g.Glyph) {
            // This entry keeps the splitter's default double-click action and gives it a default
            // size of 30, less than the neighbour's starting width of 50.
            splitter->SetDefaultSize(30);
            a->SetBorderColor(RgbToColor(120, 120, 120));
        }
        row->addWidget(neighbour);
        row->addWidget(splitter);
        row->addStretch();
        // The entry shares its grip style with "flat dots", so the name alone selects it; renaming
        // the caption in the table would lose the hot look.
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
    // Column is 7 after the loop, the last one under the title. Face and hot colours are given as
    // equal pairs, so neither state shows a gradient.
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
    // A fill with stretch replaces the empty stretch of the other samples and covers the remaining
    // 104 - 50 - 6 = 48 pixels.
    row->addWidget(new TFill(14737632), 1);
    layout->addWidget(frame, 1, column);
    layout->addWidget(Caption(QStringLiteral("main window")), 2, column);
    layout->setColumnStretch(column + 1, 1);
    return box;
}
