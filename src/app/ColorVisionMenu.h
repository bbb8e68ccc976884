#pragma once

// The "Simulate vision" choice: normal vision or one of the colour-vision
// deficiencies, as exclusive checkable actions for the Color menu.

#include "color/ColorVision.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

class TColorVisionMenu : public QObject {
    Q_OBJECT

public:
    explicit TColorVisionMenu(QObject *Parent = nullptr);

    /// The submenu "Simulate &vision", owned by the caller's menu.
    QMenu *CreateMenu(QWidget *Parent) const;

    TColorVision Vision() const { return FVision; }
    void SetVision(TColorVision Vision);

    /// Whether the simulation covers the palette grid's swatches too (on at first).
    bool AppliesToGrid() const;

signals:
    void VisionChanged(TColorVision Vision);
    void AppliesToGridChanged(bool Applies);

private:
    QActionGroup *FGroup = nullptr;
    QAction *FGrid = nullptr;
    TColorVision FVision = TColorVision::Normal;
};
