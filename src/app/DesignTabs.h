#pragma once

// The design helpers beside the palette: the tabs "History", "Harmonies",
// "Adjust" and "Contrast", the Color menu's adjust commands and "Simulate
// vision". They follow the active colour and hand back the colours the user
// chooses; the window decides what that means.

#include "color/Color.h"
#include "color/ColorVision.h"

#include <QList>
#include <QObject>

class QMenu;
class QTabWidget;
class QTimer;
class TAdjustPage;
class TColorVisionMenu;
class TContrastPage;
class THarmoniesPage;
class THistoryPage;

class TDesignTabs : public QObject {
    Q_OBJECT

public:
    /// Adds the tabs to Tabs and the commands to ColorMenu.
    TDesignTabs(QTabWidget &Tabs, QMenu &ColorMenu, QWidget &Window);

    /// The active colour changed: the pages follow, and the history takes it once
    /// it has stayed active for a moment (a slider drag is one step, not a hundred).
    void ShowColor(TColor Color);
    /// Takes a colour waiting for the history at once (before the history is saved).
    void FlushHistory();
    /// From now on active colours go to the history; the colours the window
    /// starts with are not the user's picks.
    void StartRecording() { FRecording = true; }

    THistoryPage *History() const { return FHistory; }
    THarmoniesPage *Harmonies() const { return FHarmonies; }
    TAdjustPage *Adjust() const { return FAdjust; }
    TContrastPage *Contrast() const { return FContrast; }
    TColorVisionMenu *Vision() const { return FVision; }

    /// How long a colour must stay active to enter the history.
    static constexpr int HistoryDelayMs = 400;

signals:
    void ColorChosen(TColor Color);
    void CopyRequested(TColor Color);
    void CopyTextRequested(const QString &Text);
    void AddColorsRequested(const QString &GroupName, const QList<TColor> &Colors);
    /// The harmonies' blend (Blend) or the contrast page (not Blend) wants the grid's colour.
    void GridColorRequested(bool Blend);
    void MatrixRequested();
    /// The simulation for the preview, and for the grid (Normal when it is left out).
    void VisionChanged(TColorVision Preview, TColorVision Grid);

private:
    THistoryPage *FHistory = nullptr;
    THarmoniesPage *FHarmonies = nullptr;
    TAdjustPage *FAdjust = nullptr;
    TContrastPage *FContrast = nullptr;
    TColorVisionMenu *FVision = nullptr;
    QTimer *FHistoryTimer = nullptr;
    TColor FPending = clNone;
    bool FRecording = false;
};
