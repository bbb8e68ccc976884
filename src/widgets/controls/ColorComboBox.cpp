/*
 * Runs a drop-down whose colour rows are stored as "Name=R,G,B" strings and parsed again when a
 * row is drawn, searched for or chosen. A user's choice goes through Change, for the first row
 * also through the dialog, and ends in SetActiveColor, which stores the colour, finds or appends
 * its row and selects it. The delegate and paintEvent both draw through DrawItem, so the list and
 * the closed box look alike. The label and buttons are children of the box's parent, so
 * SyncSiblings passes the box's state on to them and PlaceSiblings keeps them beside it.
 */
#include "controls/ColorComboBox.h"

#include "color/ColorNotations.h"
#include "color/NamedColors.h"
#include "color/TextHelpers.h"
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/ColorComboAccessible.h"
#include "controls/Gradient.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QString CustomItem = QStringLiteral("Custom...");
const QString SeparatorItem = QStringLiteral("-");

// The rows of the drop-down list: fixed height, painted by the box itself.
class TColorComboDelegate : public QStyledItemDelegate {
public:
    explicit TColorComboDelegate(TQHColorComboBox &Combo) : QStyledItemDelegate(&Combo), FCombo(Combo) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // In the list the highlight follows the selected state of the row; paintEvent passes the
        // keyboard focus of the box instead.
        FCombo.DrawItem(*Painter, Index.row(), Option.rect, Option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), FCombo.ItemHeight());
    }

private:
    TQHColorComboBox &FCombo;
};

std::optional<TColor> RunColorDialog(TColor Initial, QWidget *Parent)
{
    // Qt's dialog always shows its full form and takes any colour.
    const QColor color = QColorDialog::getColor(ToQColor(Initial), Parent);
    // QColorDialog reports a cancelled dialog as an invalid colour.
    if (!color.isValid())
        return std::nullopt;
    return FromQColor(color);
}

int ItemChannel(QStringView Text)
{
    std::int32_t value = 0;
    // The mask keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255.
    return TryStrToInt(Text, value) ? (value & 0xFF) : 0;
}

struct TItemParts {
    bool HasName = false;
    QStringView Name;
    bool HasColor = false;
    TColor Color = clBlack;
};

// "Name=R,G,B", trimmed: the name when there is a "=", the colour when two commas follow it.
TItemParts ParseItem(QStringView Item)
{
    TItemParts parts;
    const QStringView text = TrimText(Item);
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return parts;
    parts.HasName = true;
    parts.Name = text.first(equals);
    QStringView rest = text.sliced(equals + 1);
    const qsizetype comma1 = rest.indexOf(u',');
    if (comma1 < 0)
        return parts;
    const QStringView red = rest.first(comma1);
    rest = rest.sliced(comma1 + 1);
    const qsizetype comma2 = rest.indexOf(u',');
    if (comma2 < 0)
        return parts;
    parts.HasColor = true;
    parts.Color =
        RgbToColor(ItemChannel(red), ItemChannel(rest.first(comma2)), ItemChannel(rest.sliced(comma2 + 1)));
    return parts;
}

bool IsExplicitlyHidden(const QWidget &W)
{
    // A widget not yet shown also carries the Hidden attribute, so both are tested: only a box
    // hidden on purpose counts, not one waiting for its parent to appear.
    return W.testAttribute(Qt::WA_WState_ExplicitShowHide) && W.testAttribute(Qt::WA_WState_Hidden);
}

} // namespace

TQHComboBoundLabel::TQHComboBoundLabel(QWidget *Owner, QWidget *Parent) : QLabel(Parent)
{
    setObjectName(QStringLiteral("SubLabel"));
    setBuddy(Owner);
}

void TQHComboBoundLabel::SetCaption(const QString &Value)
{
    setText(Value);
    // The size must be right before the signal goes out, because the box places the label by its
    // width and height in reply.
    adjustSize();
    emit CaptionChanged();
}

void TQHComboBoundLabel::changeEvent(QEvent *Event)
{
    QLabel::changeEvent(Event);
    // The new size reaches the box as a Resize event through its event filter, which then places
    // the label again.
    if (Event->type() == QEvent::FontChange)
        adjustSize();
}

TQHComboButton::TQHComboButton(QWidget *Parent) : TQHBasicSpeedButton(Parent)
{
    QRandomGenerator &random = *QRandomGenerator::global();
    setObjectName(QStringLiteral("ComboButton%1%2").arg(random.bounded(10000)).arg(random.bounded(10000)));
}

void TQHComboButton::SetVisible(bool Value)
{
    // The wish of the caller is kept apart from the state of the box, so hiding and showing the
    // box brings back just the buttons that were visible before.
    FVisible = Value;
    ApplyVisibility();
    emit OnVisibleChanged();
}

void TQHComboButton::SetOwnerShown(bool Value)
{
    // No signal here: SyncSiblings, which calls this, places the buttons itself once it has
    // updated them.
    FOwnerShown = Value;
    ApplyVisibility();
}

void TQHComboButton::ApplyVisibility()
{
    // Without a parent the button would become a window of its own.
    setVisible(FVisible && FOwnerShown && parentWidget());
}

TQHColorComboBox::TQHColorComboBox(QWidget *Parent) : QComboBox(Parent)
{
    // The order matters: the model connections come before FillItems so that the first rows get
    // their accessible texts too, and the siblings exist before SyncSiblings places them.
    TColorComboAccessible::Install();
    setItemDelegate(new TColorComboDelegate(*this));
    // A list below the box that shows maxVisibleItems rows: styles such as Fusion open a
    // menu over it instead, as high as the screen, unless the pop-up style is turned off.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(16);
    // A screen reader reads each row as the box shows it, not as it is stored.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int First, int Last) { UpdateAccessibleTexts(First, Last); });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &TopLeft, const QModelIndex &BottomRight, const QList<int> &Roles) {
                // An empty role list means that anything may have changed. The accessible text
                // written in reply has another role, so it needs no further update.
                if (Roles.isEmpty() || Roles.contains(Qt::DisplayRole) || Roles.contains(Qt::EditRole))
                    UpdateAccessibleTexts(TopLeft.row(), BottomRight.row());
            });
    FillItems();
    setCurrentIndex(0);
    SetupInternalLabel();
    SetupButtonChangeColor();
    SetupButtonCopyColor();
    SetupButtonPasteColor();
    FLastObjectName = objectName();
    connect(this, &QObject::objectNameChanged, this, [this](const QString &Name) {
        // The label shows the box's name until it is given a caption of its own.
        if (FBoundLabel && FBoundLabel->Caption() == FLastObjectName)
            FBoundLabel->SetCaption(Name);
        // Stored after the comparison, which needs the previous name to tell an untouched caption
        // from one set by a caller.
        FLastObjectName = Name;
    });
    // Qt raises activated for a choice by the user and not for setCurrentIndex, so the selection
    // made inside Change does not call it again.
    connect(this, &QComboBox::activated, this, &TQHColorComboBox::Change);
    SyncSiblings();
}

TQHColorComboBox::~TQHColorComboBox()
{
    // The label and the buttons belong to the box although they live in its parent.
    if (FBoundLabel)
        FBoundLabel->removeEventFilter(this);
    // The QPointers turn null if the parent has already deleted these widgets, and deleting null
    // does nothing.
    delete FBoundLabel.data();
    delete FButtonChangeColor.data();
    delete FButtonCopyColor.data();
    delete FButtonPasteColor.data();
}

void TQHColorComboBox::SetParams(const TColorComboParams &Value)
{
    // Equal values stop here, so the single-parameter setters below, which change one field of a
    // copy, cause no repaint when nothing differs.
    if (FParams == Value)
        return;
    FParams = Value;
    RepaintRows();
}

void TQHColorComboBox::SetParam_ColorRectWidth(int Value)
{
    TColorComboParams params = FParams;
    params.ColorRectWidth = Value;
    SetParams(params);
}

void TQHColorComboBox::SetParam_LeftMargin(int Value)
{
    TColorComboParams params = FParams;
    params.LeftMargin = Value;
    SetParams(params);
}

void TQHColorComboBox::SetParam_ColorToDescDistance(int Value)
{
    TColorComboParams params = FParams;
    params.ColorToDescDistance = Value;
    SetParams(params);
}

void TQHColorComboBox::SetParam_ShowRGB(bool Value)
{
    TColorComboParams params = FParams;
    params.ShowRGB = Value;
    SetParams(params);
}

void TQHColorComboBox::SetItemHeight(int Value)
{
    // Heights below 1 are ignored and the old one stays.
    if (Value < 1 || Value == FItemHeight)
        return;
    FItemHeight = Value;
    // The view keeps the row positions it has laid out, so it must ask the delegate for its size
    // hints again.
    view()->doItemsLayout();
    RepaintRows();
}

void TQHColorComboBox::SetBoundLabelPosition(TLabelPosition Value)
{
    FBoundLabelPosition = Value;
    PlaceBoundLabel();
}

void TQHColorComboBox::SetBoundLabelSpacing(int Value)
{
    FBoundLabelSpacing = Value;
    PlaceBoundLabel();
}

void TQHColorComboBox::SetButtonsSpacing(int Value)
{
    FButtonsSpacing = Value;
    SetButtonsPosition();
}

void TQHColorComboBox::FillItems()
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(NamedColorTable.size()) + 2);
    items << CustomItem;
    for (const TNamedColor &named : NamedColorTable) {
        const TRgbChannels c = GetRgbChannels(named.Color);
        items << named.Name.toString() + u'=' + QString::number(c.R) + u',' + QString::number(c.G) + u',' +
                     QString::number(c.B);
    }
    items << SeparatorItem;
    // This also drops the rows appended by AddColor, while FSelected keeps its colour.
    clear();
    addItems(items);
}

bool TQHColorComboBox::GetColorFromStr(QStringView sVal, QString &ColorName, TColor &Color)
{
    const TItemParts parts = ParseItem(sVal);
    if (parts.HasName)
        ColorName = parts.Name.toString();
    if (parts.HasColor)
        Color = parts.Color;
    return parts.HasColor;
}

int TQHColorComboBox::FindColorRow(TColor Color) const
{
    // Row 0 is "Custom..." and is skipped, so a result is either at least 1 or -1. The "-" row has
    // no "=" and never matches. With duplicates the first row wins.
    for (int i = 1; i < count(); ++i) {
        const TItemParts parts = ParseItem(itemText(i));
        if (parts.HasColor && SameRgb(parts.Color, Color))
            return i;
    }
    return -1;
}

bool TQHColorComboBox::ColorExists(TColor Color) const
{
    return count() > 1 && FindColorRow(Color) >= 1;
}

void TQHColorComboBox::AddColor(const QString &ColorName, TColor Color)
{
    const TRgbChannels c = GetRgbChannels(Color);
    // An empty name gives "=R,G,B", which still parses as a colour and is shown as its triple
    // alone.
    addItem(ColorName + u'=' + QString::number(c.R) + u',' + QString::number(c.G) + u',' +
            QString::number(c.B));
}

void TQHColorComboBox::SetActiveColor(TColor Color)
{
    // The value is stored whole, while the row search compares only the RGB part; Selected can
    // therefore hold more than its row does.
    FSelected = Color;
    int row = count() > 1 ? FindColorRow(Color) : -1; // ColorExists, with the row kept
    if (row < 0) {
        AddColor(QString(), Color);
        row = FindColorRow(Color);
    }
    // In an empty box the appended row lands at 0, where the search does not look, so row stays -1
    // and no index is set here.
    if (row >= 1)
        setCurrentIndex(row);
    update();
}

void TQHColorComboBox::Change()
{
    // The dialog normally leaves a colour row current, and the code below then handles that row
    // like a direct choice, so OnChange is raised once.
    if (currentIndex() == 0)
        ShowColorDlg();
    if (currentIndex() <= 0) {
        emit OnChange();
        return;
    }
    const QString text = itemText(currentIndex());
    // The hatched row holds no colour: Selected stays as it was.
    if (text == SeparatorItem)
        return;
    QString name;
    // Starting from the held colour matters for a row without one: GetColorFromStr leaves color
    // alone, and the current selection is simply made again.
    TColor color = FSelected;
    GetColorFromStr(text, name, color);
    // The row of the selected colour keeps Selected as it is, bits 24-31 included.
    SetActiveColor(SameRgb(color, FSelected) ? FSelected : color);
    emit OnChange();
}

void TQHColorComboBox::ShowColorDlg()
{
    const std::optional<TColor> chosen =
        FColorDialog ? FColorDialog(FSelected, this) : RunColorDialog(FSelected, this);
    // Selecting the old colour after a cancel moves the box off the "Custom..." row, back to the
    // row of the colour it holds.
    SetActiveColor(chosen ? *chosen : FSelected);
}

QRect TQHColorComboBox::ItemSwatchRect(const QRect &Rect) const
{
    // ColorRectWidth is measured from the row's left edge, not from the swatch's. With the
    // defaults, a row at (0, 0) that is 16 high has its swatch from x 4 to 24 and y 1 to 15, so it
    // is 20 by 14 pixels.
    return RectLTRB(Rect.x() + FParams.LeftMargin, Rect.y() + 1, Rect.x() + FParams.ColorRectWidth,
                    BottomOf(Rect) - 1);
}

int TQHColorComboBox::ItemTextLeft(int Index, const QRect &Rect) const
{
    // The first row has no swatch, so its text starts near the edge. For other rows the defaults
    // give 4 + 24 + 0 = 28, four pixels past the swatch.
    if (Index == 0)
        return Rect.x() + 6;
    return Rect.x() + FParams.LeftMargin + FParams.ColorRectWidth + FParams.ColorToDescDistance;
}

QString TQHColorComboBox::ItemDisplayText(int Index) const
{
    if (Index == 0)
        return CustomItem;
    // The trimmed text needs a variable of its own, because the name parsed from it below is a
    // view into it.
    const QString text = TrimText(itemText(Index)).toString();
    if (text == SeparatorItem)
        return QString();
    const TItemParts parts = ParseItem(text);
    const QString triple = ColorToRgbStr(parts.Color, 3, u'0', u",");
    // A row without a name shows its triple even with ShowRGB off, as it would otherwise be blank.
    if (parts.Name.isEmpty())
        return triple;
    return FParams.ShowRGB ? triple + QStringLiteral(" - ") + parts.Name.toString() : parts.Name.toString();
}

void TQHColorComboBox::DrawItem(QPainter &P, int Index, const QRect &Rect, bool Focused) const
{
    // An index of -1, when no row is current, ends here and leaves the field empty.
    if (Index < 0 || Index >= count() || Rect.isEmpty())
        return;
    P.save();
    PrepareCanvas(P);
    TClipScope clip(P, Rect);
    const QPalette &pal = palette();
    if (TrimText(itemText(Index)) == SeparatorItem) {
        // Filled first: a hatch alone would keep whatever the row showed before.
        const QColor face = pal.color(QPalette::Button);
        P.fillRect(Rect, pal.color(QPalette::Base));
        P.setPen(face);
        P.setBrush(QBrush(face, Qt::DiagCrossPattern));
        // A one-pixel pen draws on the far edges of the rectangle, one pixel beyond its width and
        // height, so both are reduced by one to stay inside the row.
        P.drawRect(Rect.adjusted(0, 0, -1, -1));
        P.restore();
        return;
    }
    const QColor back = pal.color(Focused ? QPalette::Highlight : QPalette::Base);
    const QColor fore = pal.color(Focused ? QPalette::HighlightedText : QPalette::Text);
    P.fillRect(Rect, back);
    const QRect swatch = ItemSwatchRect(Rect);
    if (Index != 0) {
        const TColor color = ParseItem(itemText(Index)).Color;
        // Blending the outline with grey gives a white swatch a visible edge on a white
        // background.
        DrawRectangle(P, swatch, AvgColor(color, clGray), color);
    }
    P.setFont(font());
    const QString text = ItemDisplayText(Index);
    const int textHeight = TextHeight(font(), text);
    // Centres the text on the swatch. For a row 16 high at y 0 the swatch middle is 1 + 14 / 2 =
    // 8, and a text 13 high starts at 8 - 6 = 2.
    const int top = swatch.y() + swatch.height() / 2 - textHeight / 2;
    const int left = ItemTextLeft(Index, Rect);
    DrawTextInRect(P, RectLTRB(left, top, RightOf(Rect), top + textHeight), text, tfSingleLine,
                   FromQColor(fore));
    P.restore();
}

void TQHColorComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    // Qt delays move and resize events while a widget is hidden, so the siblings are placed here
    // without waiting for them.
    PlaceSiblings();
}

void TQHColorComboBox::PlaceBoundLabel()
{
    if (!FBoundLabel)
        return;
    // The geometry is in the parent's coordinates, which the label shares. With lpLeft, a box at
    // (100, 10) that is 24 high and a 40 by 14 label with spacing 4 give x 100 - 40 - 4 = 56 and y
    // 10 + 10 / 2 = 15.
    const QRect box = geometry();
    const QSize label = FBoundLabel->size();
    QPoint pos(0, 0);
    switch (FBoundLabelPosition) {
    case lpAbove:
        pos = QPoint(box.x(), box.y() - label.height() - FBoundLabelSpacing);
        break;
    case lpBelow:
        pos = QPoint(box.x(), BottomOf(box) + FBoundLabelSpacing);
        break;
    case lpLeft:
        pos = QPoint(box.x() - label.width() - FBoundLabelSpacing,
                     box.y() + (box.height() - label.height()) / 2);
        break;
    case lpRight:
        pos = QPoint(RightOf(box) + FBoundLabelSpacing, box.y() + (box.height() - label.height()) / 2);
        break;
    }
    // The move comes back through eventFilter and this method runs again, but moving to the same
    // place sends no event, so it ends there.
    FBoundLabel->move(pos);
}

void TQHColorComboBox::SetButtonsPosition()
{
    const QRect box = geometry();
    int right = RightOf(box);
    for (TQHComboButton *button :
         {FButtonChangeColor.data(), FButtonCopyColor.data(), FButtonPasteColor.data()}) {
        if (!button)
            continue;
        button->move(right + FButtonsSpacing, box.y());
        // Only a button whose own flag is set takes up room. With the box ending at 200, buttons
        // 24 wide and spacing 2, they stand at 202, 228 and 254; with the second one hidden, the
        // third moves up to 228. The flag is used rather than isVisible() so that the places are
        // right before the box is shown.
        if (button->Visible())
            right = RightOf(button->geometry());
    }
}

void TQHColorComboBox::PlaceSiblings()
{
    PlaceBoundLabel();
    SetButtonsPosition();
}

void TQHColorComboBox::SetupInternalLabel()
{
    if (FBoundLabel)
        return;
    FBoundLabel = new TQHComboBoundLabel(this, parentWidget());
    FBoundLabel->installEventFilter(this);
    // Connected before the first SetCaption below, so the initial caption already sets the
    // accessible name and the label's place.
    connect(FBoundLabel, &TQHComboBoundLabel::CaptionChanged, this, [this] {
        setAccessibleName(StripAccelerator(FBoundLabel->Caption()));
        PlaceBoundLabel();
    });
    FBoundLabel->SetCaption(objectName());
}

TQHComboButton *TQHColorComboBox::CreateButton(const QString &Name, const QString &Caption,
                                               const QString &Hint)
{
    auto *button = new TQHComboButton(parentWidget());
    button->setObjectName(Name);
    button->SetCaption(Caption);
    button->setToolTip(Hint);
    button->setAccessibleName(Hint);
    const int side = sizeHint().height();
    button->resize(side, side);
    button->Appearance()->Normal()->SetBorderColor(ChangeColorBrightness(clBtnFace, 15, false));
    // Hiding or showing one button closes or opens the gap for those after it.
    connect(button, &TQHComboButton::OnVisibleChanged, this, &TQHColorComboBox::SetButtonsPosition);
    return button;
}

void TQHColorComboBox::SetupButtonChangeColor()
{
    if (FButtonChangeColor)
        return;
    FButtonChangeColor = CreateButton(QStringLiteral("BtnChangeColor"), QStringLiteral("..."),
                                      QStringLiteral("Change color..."));
    connect(FButtonChangeColor, &TQHBasicSpeedButton::OnClick, this, [this] {
        ShowColorDlg();
        // ShowColorDlg raises no signal itself, so OnChange is raised here, after a cancel as
        // well.
        emit OnChange();
    });
}

void TQHColorComboBox::SetupButtonCopyColor()
{
    if (FButtonCopyColor)
        return;
    FButtonCopyColor =
        CreateButton(QStringLiteral("BtnCopyColor"), QStringLiteral("C"), QStringLiteral("Copy color"));
    connect(FButtonCopyColor, &TQHBasicSpeedButton::OnClick, this, &TQHColorComboBox::CopyColor);
}

void TQHColorComboBox::SetupButtonPasteColor()
{
    if (FButtonPasteColor)
        return;
    FButtonPasteColor =
        CreateButton(QStringLiteral("BtnPasteColor"), QStringLiteral("P"), QStringLiteral("Paste color"));
    connect(FButtonPasteColor, &TQHBasicSpeedButton::OnClick, this, &TQHColorComboBox::PasteColor);
}

void TQHColorComboBox::CopyColor()
{
    // Written as a decimal integer, the form PasteColor reads back.
    QGuiApplication::clipboard()->setText(QString::number(ColorToRGB(FSelected)));
}

void TQHColorComboBox::PasteColor()
{
    std::int32_t value = 0;
    const QString text = QGuiApplication::clipboard()->text();
    if (!TryStrToInt(text, value)) {
        emit PasteRejected(text);
        return;
    }
    // The integer is passed on with all its bits; the range is not checked.
    SetActiveColor(value);
    emit OnChange();
}

void TQHColorComboBox::SyncSiblings()
{
    QWidget *parent = parentWidget();
    // Without a parent the siblings stay hidden, since a shown label would become a window of its
    // own. isVisible() would not do here, as it is also false while just the parent is hidden.
    const bool shown = parent && !IsExplicitlyHidden(*this);
    if (FBoundLabel) {
        // Changing the parent hides a widget and moves it to (0, 0), so visibility is set after it
        // and the places come last.
        if (FBoundLabel->parentWidget() != parent)
            FBoundLabel->setParent(parent);
        FBoundLabel->setVisible(shown);
        FBoundLabel->setEnabled(isEnabled());
        FBoundLabel->setLayoutDirection(layoutDirection());
    }
    for (TQHComboButton *button :
         {FButtonChangeColor.data(), FButtonCopyColor.data(), FButtonPasteColor.data()}) {
        if (!button)
            continue;
        if (button->parentWidget() != parent)
            button->setParent(parent);
        button->SetOwnerShown(shown);
        button->setEnabled(isEnabled());
        button->setLayoutDirection(layoutDirection());
    }
    PlaceSiblings();
}

bool TQHColorComboBox::event(QEvent *Event)
{
    // The base class goes first, so that SyncSiblings reads the state as it is after the event.
    const bool result = QComboBox::event(Event);
    switch (Event->type()) {
    case QEvent::ParentChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        SyncSiblings();
        break;
    default:
        break;
    }
    return result;
}

bool TQHColorComboBox::eventFilter(QObject *Watched, QEvent *Event)
{
    // The label's place is the box's to decide: a resize or a move from outside is undone.
    // The type first: a label being destroyed passes events through here too.
    if ((Event->type() == QEvent::Resize || Event->type() == QEvent::Move) && Watched == FBoundLabel)
        PlaceBoundLabel();
    return QComboBox::eventFilter(Watched, Event);
}

void TQHColorComboBox::moveEvent(QMoveEvent *Event)
{
    QComboBox::moveEvent(Event);
    PlaceSiblings();
}

void TQHColorComboBox::resizeEvent(QResizeEvent *Event)
{
    QComboBox::resizeEvent(Event);
    PlaceSiblings();
}

void TQHColorComboBox::paintEvent(QPaintEvent *Event)
{
    Q_UNUSED(Event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style gets no text or icon, because DrawItem paints the contents of the field below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, currentIndex(), field, hasFocus());
}

void TQHColorComboBox::UpdateAccessibleTexts(int First, int Last)
{
    // setItemData raises dataChanged, whose handler can lead back here; the flag stops that.
    if (FUpdatingAccessibleTexts)
        return;
    FUpdatingAccessibleTexts = true;
    // The range is clamped to the existing rows, so an empty box, where RepaintRows passes 0 and
    // -1, does nothing.
    for (int row = std::max(First, 0); row <= Last && row < count(); ++row)
        setItemData(row, ItemDisplayText(row), Qt::AccessibleTextRole);
    FUpdatingAccessibleTexts = false;
}

void TQHColorComboBox::RepaintRows()
{
    // The displayed text depends on ShowRGB, so the accessible texts are renewed together with the
    // painting.
    UpdateAccessibleTexts(0, count() - 1);
    update();
    // The list is painted in its own viewport, which the update of the box does not reach.
    view()->viewport()->update();
}
