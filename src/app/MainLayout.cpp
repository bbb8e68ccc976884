#include "app/MainLayout.h"

#include "app/AddColorPanel.h"
#include "app/PaletteInfoPage.h"
#include "color/Color.h"
#include "color/QtColor.h"
#include "controls/Canvas.h"

#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int LeftColumnWidth = 437;
constexpr int SplitterWidth = 6;

// A plain coloured surface standing for a region of the window.
QWidget *MakePanel(const char *Name, TColor Background, QWidget *Parent)
{
    auto *Panel = new QWidget(Parent);
    Panel->setObjectName(QLatin1String(Name));
    Panel->setAutoFillBackground(true);
    QPalette Palette = Panel->palette();
    Palette.setColor(QPalette::Window, ToQColor(Background));
    Panel->setPalette(Palette);
    return Panel;
}

} // namespace

TMainLayout::TMainLayout(QMainWindow *Window)
{
    pnMainToolbarBg = MakePanel("pnMainToolbarBg", 15658734, Window);
    pnMainToolbarBg->setFixedSize(311, 28);

    QHAdvSplitter1 = new QSplitter(Qt::Horizontal, Window);
    QHAdvSplitter1->setObjectName(QStringLiteral("QHAdvSplitter1"));
    QHAdvSplitter1->setHandleWidth(SplitterWidth);
    QHAdvSplitter1->setOpaqueResize(true);
    QHAdvSplitter1->setChildrenCollapsible(false);

    QWidget *LeftBg = MakePanel("pnLeftBg", 12171705, QHAdvSplitter1);
    auto *LeftLayout = new QVBoxLayout(LeftBg);
    LeftLayout->setContentsMargins(0, 0, 0, 0);
    LeftLayout->setSpacing(0);
    const auto AddFixed = [&](const char *Name, int Height) {
        QWidget *Region = MakePanel(Name, 13816530, LeftBg);
        Region->setFixedHeight(Height);
        LeftLayout->addWidget(Region);
        return Region;
    };
    AddFixed("fpColorPicker", 87);
    AddFixed("fpSetColor", 213);
    fpAddColor = new TAddColorPanel(LeftBg);
    LeftLayout->addWidget(fpAddColor);
    AddFixed("pnCaptionsToolbar", 21);
    LeftLayout->addWidget(MakePanel("pnColor", 15263976, LeftBg), 1);

    QWidget *RightBg = MakePanel("pnRightBg", 14737632, QHAdvSplitter1);
    auto *RightLayout = new QVBoxLayout(RightBg);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    pc = new QTabWidget(RightBg);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setDocumentMode(true);
    SheetPalette = new QWidget(pc);
    SheetPalette->setObjectName(QStringLiteral("SheetPalette"));
    (new QVBoxLayout(SheetPalette))->setContentsMargins(0, 0, 0, 0);
    SheetInfo = new TPaletteInfoPage(pc);
    pc->addTab(SheetPalette, QStringLiteral("Color Palette"));
    pc->addTab(SheetInfo, QStringLiteral("Info"));
    RightLayout->addWidget(pc);

    QHAdvSplitter1->addWidget(LeftBg);
    QHAdvSplitter1->addWidget(RightBg);
    QHAdvSplitter1->setStretchFactor(0, 0);
    QHAdvSplitter1->setStretchFactor(1, 1);
    QHAdvSplitter1->setSizes({LeftColumnWidth, Window->width() - LeftColumnWidth - SplitterWidth});
    Window->setCentralWidget(QHAdvSplitter1);
}
