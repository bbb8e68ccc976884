/*
 * Keeps one current vision and offers it as exclusive checkable actions built from a table. A menu
 * click and a call of SetVision take the same path, and VisionChanged is emitted only when the
 * value differs. The grid option is a separate toggle whose state lives in its action alone. Menus
 * from CreateMenu only show the actions, which stay owned by this object, so it has to outlive
 * their use.
 */
#include "app/ColorVisionMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

struct TVisionEntry {
    TColorVision Vision;
    const char16_t *Text;
    const char *Name;
};

// The table order is the menu order. SetVision also pairs entry i with action i of the group, so
// the group must hold just these actions, in this order.
const TVisionEntry Entries[] = {
    {TColorVision::Normal, u"&Normal vision", "actVisionNormal"},
    {TColorVision::Protanopia, u"&Protanopia (no red cones)", "actVisionProtanopia"},
    {TColorVision::Deuteranopia, u"&Deuteranopia (no green cones)", "actVisionDeuteranopia"},
    {TColorVision::Tritanopia, u"&Tritanopia (no blue cones)", "actVisionTritanopia"},
    {TColorVision::Achromatopsia, u"&Achromatopsia (no color)", "actVisionAchromatopsia"},
};

} // namespace

TColorVisionMenu::TColorVisionMenu(QObject *Parent) : QObject(Parent)
{
    FGroup = new QActionGroup(this);
    FGroup->setExclusive(true);
    for (const TVisionEntry &entry : Entries) {
        // An action created with a group as its parent joins that group by itself.
        auto *action = new QAction(QString::fromUtf16(entry.Text), FGroup);
        action->setObjectName(QString::fromLatin1(entry.Name));
        action->setCheckable(true);
        action->setChecked(entry.Vision == TColorVision::Normal);
        // The signal triggered comes from a user's click but not from setChecked, so the
        // setChecked in SetVision does not call back into it.
        connect(action, &QAction::triggered, this, [this, vision = entry.Vision] { SetVision(vision); });
    }
    FGrid = new QAction(QStringLiteral("Also in the palette &grid"), this);
    FGrid->setObjectName(QStringLiteral("actVisionInGrid"));
    FGrid->setCheckable(true);
    FGrid->setChecked(true);
    // Connected after the initial setChecked, so the starting state emits no signal.
    connect(FGrid, &QAction::toggled, this, &TColorVisionMenu::AppliesToGridChanged);
}

bool TColorVisionMenu::AppliesToGrid() const
{
    return FGrid->isChecked();
}

QMenu *TColorVisionMenu::CreateMenu(QWidget *Parent) const
{
    auto *menu = new QMenu(QStringLiteral("Simulate &vision"), Parent);
    menu->setObjectName(QStringLiteral("mnuSimulateVision"));
    menu->addActions(FGroup->actions());
    menu->addSeparator();
    menu->addAction(FGrid);
    return menu;
}

void TColorVisionMenu::SetVision(TColorVision Vision)
{
    const QList<QAction *> actions = FGroup->actions();
    // The check mark is set before the test for a change, and the exclusive group clears the
    // previous one.
    for (int i = 0; i < actions.size(); ++i)
        if (Entries[i].Vision == Vision)
            actions[i]->setChecked(true);
    if (Vision == FVision)
        return;
    // Stored before the signal, so that a slot calling Vision() gets the new value.
    FVision = Vision;
    emit VisionChanged(Vision);
}
