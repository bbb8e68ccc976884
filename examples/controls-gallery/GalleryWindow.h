#pragma once

#include <QWidget>

class QGridLayout;

// One window with a section per custom control, each showing its main states.
class TGalleryWindow : public QWidget {
    Q_OBJECT

public:
    explicit TGalleryWindow(QWidget *Parent = nullptr);

private:
    QWidget *PanelSection();
    QWidget *SpeedButtonSection();
    QWidget *PngButtonSection();
    QWidget *FlipPanelSection();
    QWidget *HeaderStyleSection();
    QWidget *SplitterSection();
};
