/*
 * Builds a section with a colour combo box and a pick button at fixed places, and ties the button
 * to an action that lives elsewhere. The constructor only creates and sets up the widgets.
 * BindActions is a separate, later step, because it needs an object that already has the action
 * among its children; until it has run, this class connects nothing to the button's click.
 */
#include "app/ColorPickerPanel.h"

#include "app/ColorHints.h"
#include "app/HintRenderer.h"
#include "app/SectionLook.h"
#include "app/UiFonts.h"
#include "controls/ColorComboBox.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"

#include <QAction>

#include <cmath>

namespace {

constexpr QRect ComboRect(49, 8, 263, 26);
constexpr QSize ComboButtonSize(28, 26);
constexpr int ComboButtonsSpacing = 1;
constexpr int ComboItemHeight = 20;
constexpr int ComboDropDownRows = 24;
constexpr int ComboColorRectWidth = 56;
constexpr QRect PickerButtonRect(49, 40, 115, 22);

} // namespace

TColorPickerPanel::TColorPickerPanel(QWidget *Parent) : TQHNxFlipPanel(Parent)
{
    PrepareSection(*this, "fpColorPicker", QStringLiteral("COLOR  PICKER"), FullPanelHeight);
    pnPicker = AddSectionBody(*this, "pnPicker");

    const QFont font = UiFont(u"Segoe UI", 8);
    cbColors = new TQHColorComboBox(pnPicker);
    cbColors->setObjectName(QStringLiteral("cbColors"));
    cbColors->setFont(font);
    cbColors->SetItemHeight(ComboItemHeight);
    cbColors->setMaxVisibleItems(ComboDropDownRows);
    cbColors->SetParam_ColorRectWidth(ComboColorRectWidth);
    cbColors->SetParam_ShowRGB(true);
    cbColors->BoundLabel()->setFont(font);
    cbColors->BoundLabel()->SetCaption(QStringLiteral("Color:"));
    cbColors->SetButtonsSpacing(ComboButtonsSpacing);
    for (TQHComboButton *button :
         {cbColors->ButtonChangeColor(), cbColors->ButtonCopyColor(), cbColors->ButtonPasteColor()}) {
        button->setFont(font);
        button->resize(ComboButtonSize);
    }
    AddHintDescription(*cbColors->ButtonChangeColor(), ChangeColorDescription());
    AddHintDescription(*cbColors->ButtonCopyColor(), CopyColorDescription());
    AddHintDescription(*cbColors->ButtonPasteColor(), PasteColorDescription());
    cbColors->SetBounds(ComboRect.x(), ComboRect.y(), ComboRect.width(), ComboRect.height());

    btnScreenPicker = new TQHPngButton(pnPicker);
    btnScreenPicker->setObjectName(QStringLiteral("btnScreenPicker"));
    btnScreenPicker->setGeometry(PickerButtonRect);
    btnScreenPicker->setText(QStringLiteral("Pick Color..."));
    btnScreenPicker->setAccessibleName(btnScreenPicker->text());
    // The button takes a whole point size, so the font's size is rounded, not cut off. This relies
    // on a font sized in points: pointSizeF gives -1 for one sized in pixels.
    btnScreenPicker->SetFontNameAndSize(font.family(), static_cast<int>(std::lround(font.pointSizeF())));
    btnScreenPicker->SetPngImage(QImage(QStringLiteral(":/controls/glyph-pick.svg")));
}

// Looks the action up by object name, nested children included, and leaves the button as it was
// when there is none. Call it once per panel: a second call would connect the click again, and one
// click would then trigger the action twice.
void TColorPickerPanel::BindActions(const QObject &ActionOwner)
{
    QAction *action = ActionOwner.findChild<QAction *>(QStringLiteral("actScreenPicker"));
    if (!action)
        return;
    // Not an action link: that would give the button the action's caption.
    btnScreenPicker->setEnabled(action->isEnabled());
    // The tool tip is copied once here. The changed handler below refreshes the enabled state
    // only, so a later change of the action's tool tip does not reach the button.
    btnScreenPicker->setToolTip(action->toolTip());
    // The button is the context object of the connection, so the lambda is dropped when the button
    // is destroyed.
    connect(action, &QAction::changed, btnScreenPicker,
            [this, action] { btnScreenPicker->setEnabled(action->isEnabled()); });
    connect(btnScreenPicker, &QAbstractButton::clicked, action, &QAction::trigger);
}
