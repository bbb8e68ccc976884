/*
 * Builds the four design pages, their menu commands and the wiring between them. Colour goes in
 * through ShowColor to three of the pages and, by way of FPending and a single-shot timer, into
 * the history. What the user chooses or asks for on a page leaves as a signal of TDesignTabs,
 * while the history's blend and contrast requests go straight to the harmonies and contrast pages.
 */
#include "app/DesignTabs.h"

#include "app/AdjustPage.h"
#include "app/ColorVisionMenu.h"
#include "app/ContrastPage.h"
#include "app/HarmoniesPage.h"
#include "app/HistoryPage.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace {

// The page in a scroll area, so that its controls never set the window's minimum width.
QWidget *Scrolled(QWidget *Page, QWidget *Parent)
{
    // The scroll area takes ownership of Page and is named after it, so Page needs its object name
    // before this call.
    auto *scroll = new QScrollArea(Parent);
    scroll->setObjectName(Page->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(Page);
    return scroll;
}

} // namespace

TDesignTabs::TDesignTabs(QTabWidget &Tabs, QMenu &ColorMenu, QWidget &Window) : QObject(&Window)
{
    FHistory = new THistoryPage(&Tabs);
    FHarmonies = new THarmoniesPage(&Tabs);
    FAdjust = new TAdjustPage(&Tabs);
    FContrast = new TContrastPage(&Tabs);
    // Tabs that do not fit scroll rather than widen the window.
    Tabs.setUsesScrollButtons(true);
    Tabs.addTab(FHistory, QStringLiteral("History"));
    Tabs.addTab(FHarmonies, QStringLiteral("Harmonies"));
    Tabs.addTab(Scrolled(FAdjust, &Tabs), QStringLiteral("Adjust"));
    Tabs.addTab(Scrolled(FContrast, &Tabs), QStringLiteral("Contrast"));

    ColorMenu.addSeparator();
    QMenu *adjust = ColorMenu.addMenu(QStringLiteral("A&djust"));
    adjust->setObjectName(QStringLiteral("mnuAdjust"));
    adjust->addActions(FAdjust->Actions());
    // The shortcuts work anywhere in the window, not only on the tab.
    Window.addActions(FAdjust->Actions());
    FVision = new TColorVisionMenu(this);
    ColorMenu.addMenu(FVision->CreateMenu(&ColorMenu));

    FHistoryTimer = new QTimer(this);
    FHistoryTimer->setSingleShot(true);
    FHistoryTimer->setInterval(HistoryDelayMs);
    connect(FHistoryTimer, &QTimer::timeout, this, &TDesignTabs::FlushHistory);

    connect(FHistory, &THistoryPage::ColorChosen, this, &TDesignTabs::ColorChosen);
    connect(FHarmonies, &THarmoniesPage::ColorChosen, this, &TDesignTabs::ColorChosen);
    connect(FAdjust, &TAdjustPage::ColorChosen, this, &TDesignTabs::ColorChosen);
    connect(FContrast, &TContrastPage::ColorChosen, this, &TDesignTabs::ColorChosen);
    connect(FHistory, &THistoryPage::CopyRequested, this, &TDesignTabs::CopyRequested);
    connect(FHistory, &THistoryPage::CopyTextRequested, this, &TDesignTabs::CopyTextRequested);
    connect(FHistory, &THistoryPage::AddAllRequested, this, [this](const QList<TColor> &Colors) {
        emit AddColorsRequested(QStringLiteral("History"), Colors);
    });
    connect(FHistory, &THistoryPage::BlendWithRequested, FHarmonies, &THarmoniesPage::SetBlendColor);
    connect(FHistory, &THistoryPage::ContrastBackgroundRequested, FContrast, &TContrastPage::SetBackground);
    connect(FHarmonies, &THarmoniesPage::CopyRequested, this, &TDesignTabs::CopyRequested);
    connect(FHarmonies, &THarmoniesPage::AddGroupRequested, this, &TDesignTabs::AddColorsRequested);
    connect(FHarmonies, &THarmoniesPage::BlendColorFromGridRequested, this,
            [this] { emit GridColorRequested(true); });
    connect(FContrast, &TContrastPage::BackgroundFromGridRequested, this,
            [this] { emit GridColorRequested(false); });
    connect(FContrast, &TContrastPage::MatrixRequested, this, &TDesignTabs::MatrixRequested);
    // One handler serves both signals, since either a new simulation or the grid switch changes
    // the pair sent; with the switch off the grid gets Normal while the preview keeps the
    // simulation.
    const auto visionChanged = [this] {
        emit VisionChanged(FVision->Vision(),
                           FVision->AppliesToGrid() ? FVision->Vision() : TColorVision::Normal);
    };
    connect(FVision, &TColorVisionMenu::VisionChanged, this, visionChanged);
    connect(FVision, &TColorVisionMenu::AppliesToGridChanged, this, visionChanged);
}

void TDesignTabs::ShowColor(TColor Color)
{
    FHarmonies->SetColor(Color);
    FAdjust->SetColor(Color);
    FContrast->SetColor(Color);
    // Before StartRecording the pages still follow, but nothing is left waiting in FPending.
    if (!FRecording)
        return;
    FPending = Color;
    // Starting a running timer begins the wait anew, so only the last colour of a burst gets in:
    // colours at 0, 100 and 200 ms give one entry at about 600 ms, the third colour.
    FHistoryTimer->start();
}

// Runs from the timer, and directly when the window saves its settings. Stopping the timer and
// resetting FPending to clNone make a second call do nothing, so a waiting colour is pushed once.
void TDesignTabs::FlushHistory()
{
    FHistoryTimer->stop();
    if (FPending == clNone)
        return;
    FHistory->Push(FPending);
    FPending = clNone;
}
