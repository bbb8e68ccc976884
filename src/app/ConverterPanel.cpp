/*
 * Builds the nine notation rows from one table and converts between their texts and a colour.
 * ShowColor formats a colour into each edit; the other way, ColorFromEdit parses one edit and
 * SetColorFromEdit emits the result, without writing to the edits itself. The rows live in FRows,
 * indexed by notation, and the named edit members are aliases into it. BindActions has to be
 * called after construction before the buttons have window actions to run. The More/Less switch
 * changes the section's height and the enabled state of the edits below the band together.
 */
#include "app/ConverterPanel.h"

#include "app/AppError.h"
#include "app/ColorHints.h"
#include "app/HintRenderer.h"
#include "app/KeyCommands.h"
#include "app/SectionLook.h"
#include "app/UiFonts.h"
#include "color/TextHelpers.h"
#include "colors/QtColor.h"
#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/Panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

// X and Y are relative to the row's host: the band for the two InBand rows, the section body for
// the others. Body rows start at 45 to clear the band of height 40 and follow every 29 pixels. The
// order here sets the tab order only; it need not match the order of TNotation, since FRows is
// indexed by notation.
const std::array<TConverterRowDef, 9> ConverterRows = {{
    {TNotation::Rgb, "edRgb", "sbtnSetColor_RGB", "sbtnCopyColor_RGB", "actSetColor_RGB", "actCopyColor_RGB",
     54, 8, true},
    {TNotation::Html, "edHtml", "sbtnSetColor_Html", "sbtnCopyColor_Html", "actSetColor_Html",
     "actCopyColor_Html", 254, 8, true},
    {TNotation::RgbPercent, "edRgbPercent", "sbtnSetColor_RgbPercent", "sbtnCopyColor_RgbPercent",
     "actSetColor_RgbPercent", "actCopyColor_RgbPercent", 70, 45, false},
    {TNotation::Hsl, "edHsl", "sbtnSetColor_HSL", "sbtnCopyColor_HSL", "actSetColor_HSL", "actCopyColor_HSL",
     275, 45, false},
    {TNotation::Bgr, "edBgr", "sbtnSetColor_BGR", "sbtnCopyColor_BGR", "actSetColor_BGR", "actCopyColor_BGR",
     70, 74, false},
    {TNotation::CppHex, "edCppHex", "sbtnSetColor_CppHex", "sbtnCopyColor_CppHex", "actSetColor_CppHex",
     "actCopyColor_CppHex", 275, 74, false},
    {TNotation::DelphiHex, "edDelphiHex", "sbtnSetColor_DelphiHex", "sbtnCopyColor_DelphiHex",
     "actSetColor_DelphiHex", "actCopyColor_DelphiHex", 70, 103, false},
    {TNotation::DelphiInt, "edDelphiInt", "sbtnSetColor_DelphiInt", "sbtnCopyColor_DelphiInt",
     "actSetColor_DelphiInt", "actCopyColor_DelphiInt", 70, 132, false},
    {TNotation::Cmyk, "edCmyk", "sbtnSetColor_CMYK", "sbtnCopyColor_CMYK", "actSetColor_CMYK",
     "actCopyColor_CMYK", 70, 161, false},
}};

namespace {

constexpr QSize BandEditSize(96, 24);
constexpr QSize EditSize(96, 23);
constexpr QSize ButtonSize(22, 23);
constexpr int EditToButton = 2;
constexpr int ButtonToButton = 1;
constexpr int LabelToEdit = 4;
constexpr QRect MoreLessRect(1, 25, 15, 14);
const QKeySequence SetKey(Qt::Key_Return);
const QKeySequence CopyKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QString EditDescription =
    QStringLiteral("Enter sets the color this text names; Ctrl+Shift+C copies the text to the clipboard");

// Looks of the section.
constexpr TColor BandFrom = 12500670;
constexpr TColor BandTo = 15000804;
constexpr TColor BandBottomFrom = 7197564;
constexpr TColor BandBottomTo = 14408667;
constexpr TColor RgbEditBackground = RgbToColor(64, 64, 64);
constexpr TColor HtmlEditBackground = RgbToColor(106, 76, 156);
constexpr TColor BandEditText = RgbToColor(240, 240, 240);

// The enum value serves directly as a position in FRows, so each notation used in the table must
// have a value from 0 to 8 and no two rows may share one.
std::size_t Index(TNotation Notation)
{
    return static_cast<std::size_t>(Notation);
}

QString NotationLabel(TNotation Notation)
{
    // A notation without an entry in the table gets an empty label.
    for (const TNotationInfo &info : NotationTable)
        if (info.Notation == Notation)
            return info.Label.toString();
    return {};
}

// "RGB % :" -> "RGB %", as the buttons name their row.
QString RowName(const QString &Label)
{
    QString name = Label;
    if (name.endsWith(u':'))
        name.chop(1);
    return TrimText(name).toString();
}

// Where the label of a row may extend to on the left: past whatever sits
// left of its edit.
int LabelLeft(const TConverterRowDef &Def)
{
    // The limit of 200 separates the left column (X of 54 or 70) from the right one (254 or 275).
    // For the HTML row the result is 54 + 96 + 2 + 44 + 1 + 4 = 201, just past the RGB row's copy
    // button. The 54 repeats that row's X in ConverterRows and must change with it.
    if (Def.InBand)
        return Def.X < 200
                   ? RightOf(MoreLessRect) + 2
                   : 54 + BandEditSize.width() + EditToButton + 2 * ButtonSize.width() + ButtonToButton + 4;
    // The right column gives 70 + 96 + 2 + 44 + 1 + 4 = 217, which leaves a label of 275 - 4 - 217
    // = 54 pixels; the left one starts at 2 and leaves 70 - 4 - 2 = 64. Here too the 70 repeats
    // the X of the left rows.
    return Def.X < 200 ? 2
                       : 70 + EditSize.width() + EditToButton + 2 * ButtonSize.width() + ButtonToButton + 4;
}

void SetEditColors(QLineEdit &Edit, TColor Background, TColor Text)
{
    // Starts from the edit's own palette so that the other roles, such as the selection colours,
    // stay as they are.
    QPalette palette = Edit.palette();
    palette.setColor(QPalette::Base, ToQColor(Background));
    palette.setColor(QPalette::Text, ToQColor(Text));
    Edit.setPalette(palette);
}

// The caption is switched off, so the accessible name is what tells assistive tools which row the
// button belongs to.
TQHBasicSpeedButton *MakeImageButton(const char *Name, const QString &AccessibleName, QWidget *Parent)
{
    auto *button = new TQHBasicSpeedButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->resize(ButtonSize);
    button->setAccessibleName(AccessibleName);
    button->Appearance()->SetShowCaption(false);
    button->Appearance()->Normal()->SetTransparentBorder(true);
    InstallHintRenderer(button);
    return button;
}

} // namespace

TConverterPanel::TConverterPanel(QWidget *Parent) : TQHNxFlipPanel(Parent)
{
    PrepareSection(*this, "fpSetColor", QStringLiteral("SET / COPY  COLOR"), FullPanelHeight);
    // The body has to exist before the band, and both before the rows, because each is the parent
    // of what follows.
    pnSetColor = AddSectionBody(*this, "pnSetColor");

    pnRgbHtmlBg = new TQHPanel(pnSetColor);
    pnRgbHtmlBg->setObjectName(QStringLiteral("pnRgbHtmlBg"));
    ApplySectionGradient(*pnRgbHtmlBg, BandFrom, BandTo);
    pnRgbHtmlBg->Appearance()->UpperGradient()->SetAngleDegree(75);
    TQHGradientEx &bandBottom = *pnRgbHtmlBg->Appearance()->BottomGradient();
    bandBottom.SetOrientation(dgdHorizontal);
    bandBottom.SetAngleDegree(50);
    bandBottom.SetColorFrom(BandBottomFrom);
    bandBottom.SetColorTo(BandBottomTo);
    pnRgbHtmlBg->setFixedHeight(BandHeight);
    // Only the band is managed by the layout, which keeps it at the top over the full width. The
    // rows are placed by fixed geometry, and the stretch leaves the space below the band to them.
    auto *bandLayout = new QVBoxLayout(pnSetColor);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(pnRgbHtmlBg);
    bandLayout->addStretch(1);

    sbtnMoreLess = new TQHBasicSpeedButton(pnRgbHtmlBg);
    sbtnMoreLess->setObjectName(QStringLiteral("sbtnMoreLess"));
    sbtnMoreLess->setGeometry(MoreLessRect);
    sbtnMoreLess->setFont(UiFont(u"Verdana", 8, fsBold));
    // Caption and hints match the initial FMoreConverters = true: the button names what a click
    // will do, not the present state.
    sbtnMoreLess->SetCaption(QStringLiteral("L"));
    sbtnMoreLess->setToolTip(LessConvertersHint());
    sbtnMoreLess->setAccessibleName(LessConvertersHint());
    AddHintDescription(*sbtnMoreLess, LessConvertersDescription());
    InstallHintRenderer(sbtnMoreLess);
    connect(sbtnMoreLess, &TQHBasicSpeedButton::OnClick, this, &TConverterPanel::SwitchMoreColorConverters);

    QWidget *previous = nullptr;
    for (const TConverterRowDef &def : ConverterRows) {
        TRow &row = FRows[Index(def.Notation)];
        BuildRow(def, row);
        // Chains each edit to the one before it, so Tab goes from edit to edit in table order
        // instead of stopping at the two buttons of each row in between.
        if (previous)
            setTabOrder(previous, row.Edit);
        previous = row.Edit;
    }
    // The named members have no initial value, so nothing may read them before this point. They
    // point to the same widgets as FRows.
    edRgb = Edit(TNotation::Rgb);
    edRgbPercent = Edit(TNotation::RgbPercent);
    edBgr = Edit(TNotation::Bgr);
    edHtml = Edit(TNotation::Html);
    edDelphiHex = Edit(TNotation::DelphiHex);
    edDelphiInt = Edit(TNotation::DelphiInt);
    edCmyk = Edit(TNotation::Cmyk);
    edHsl = Edit(TNotation::Hsl);
    edCppHex = Edit(TNotation::CppHex);

    edHsl->setToolTip(HslEditHint());
    InstallHintRenderer(edHsl);

    const QFont bandFont = UiFont(u"Segoe UI", 8, fsBold);
    // Replaces the plain font and the default look that BuildRow gave to these two edits, so it
    // has to come after the loop.
    for (QLineEdit *edit : {edRgb, edHtml}) {
        edit->setFrame(false);
        edit->setFont(bandFont);
    }
    SetEditColors(*edRgb, RgbEditBackground, BandEditText);
    SetEditColors(*edHtml, HtmlEditBackground, BandEditText);
}

// Creates the four controls of one row on their host and stores them in Row. The buttons get no
// action here, only their places and the keys that click them; BindActions adds the rest.
void TConverterPanel::BuildRow(const TConverterRowDef &Def, TRow &Row)
{
    QWidget *host = Def.InBand ? static_cast<QWidget *>(pnRgbHtmlBg) : pnSetColor;
    const QString labelText = NotationLabel(Def.Notation);
    const QString rowName = RowName(labelText);
    const QFont font = UiFont(u"Segoe UI", 8);
    const QSize editSize = Def.InBand ? BandEditSize : EditSize;

    Row.Edit = new QLineEdit(host);
    Row.Edit->setObjectName(QLatin1String(Def.EditName));
    Row.Edit->setGeometry(QRect(QPoint(Def.X, Def.Y), editSize));
    Row.Edit->setAlignment(Qt::AlignCenter);
    Row.Edit->setFont(font);
    Row.Edit->setAccessibleName(labelText);
    Row.Edit->setAccessibleDescription(EditDescription);

    Row.Label = new QLabel(labelText, host);
    Row.Label->setObjectName(QLatin1String(Def.EditName) + QStringLiteral("Label"));
    Row.Label->setFont(font);
    Row.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int labelLeft = LabelLeft(Def);
    // The right edge stays 4 pixels short of the edit, whatever the label's start. For the RGB
    // percent row the label runs from 2 to 66 with the edit at 70.
    Row.Label->setGeometry(labelLeft, Def.Y, Def.X - LabelToEdit - labelLeft, editSize.height());
    Row.Label->setBuddy(Row.Edit);

    // For the RGB row the set button lands at 54 + 96 + 2 = 152 and the copy button at 152 + 22 +
    // 1 = 175. The height difference of 1 in the band halves to 0 in integer division, so the
    // buttons share the edit's top.
    const QPoint buttonPos(Def.X + editSize.width() + EditToButton,
                           Def.Y + (editSize.height() - ButtonSize.height()) / 2);
    Row.SetButton = MakeImageButton(Def.SetButtonName, QStringLiteral("Set ") + rowName, host);
    Row.SetButton->move(buttonPos);
    Row.CopyButton = MakeImageButton(Def.CopyButtonName, QStringLiteral("Copy ") + rowName, host);
    Row.CopyButton->move(buttonPos + QPoint(ButtonSize.width() + ButtonToButton, 0));

    // Enter in an edit does what its "OK" button does, Ctrl+Shift+C what its copy button does.
    TQHBasicSpeedButton *setButton = Row.SetButton;
    // The button is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards. The enabled state is checked here so that Enter does nothing while the
    // button is disabled.
    connect(Row.Edit, &QLineEdit::returnPressed, setButton, [setButton] {
        if (setButton->isEnabled())
            setButton->Click();
    });
    // Limited to the edit that has the focus. With a wider context the nine shortcuts on the same
    // keys would be ambiguous and none of them would fire.
    auto *copyShortcut = new QShortcut(CopyKey, Row.Edit, nullptr, nullptr, Qt::WidgetShortcut);
    TQHBasicSpeedButton *copyButton = Row.CopyButton;
    connect(copyShortcut, &QShortcut::activated, copyButton, [copyButton] {
        if (copyButton->isEnabled())
            copyButton->Click();
    });
}

const TConverterPanel::TRow &TConverterPanel::Row(TNotation Notation) const
{
    // The access is checked: a notation outside the array throws std::out_of_range instead of
    // reading past the end.
    return FRows.at(Index(Notation));
}

QLineEdit *TConverterPanel::Edit(TNotation Notation) const
{
    return Row(Notation).Edit;
}

QLabel *TConverterPanel::Label(TNotation Notation) const
{
    return Row(Notation).Label;
}

TQHBasicSpeedButton *TConverterPanel::SetButton(TNotation Notation) const
{
    return Row(Notation).SetButton;
}

TQHBasicSpeedButton *TConverterPanel::CopyButton(TNotation Notation) const
{
    return Row(Notation).CopyButton;
}

void TConverterPanel::BindActions(const QObject &ActionOwner)
{
    // The two actions of a row are looked up separately, so a row may end up with only one of its
    // buttons linked. A key is declared only together with its action, under the action's object
    // name.
    for (const TConverterRowDef &def : ConverterRows) {
        const TRow &row = Row(def.Notation);
        if (auto *action = ActionOwner.findChild<QAction *>(QLatin1String(def.SetActionName))) {
            row.SetButton->SetAction(action);
            DeclareKeyCommand(*row.Edit, SetKey, action->objectName());
        }
        if (auto *action = ActionOwner.findChild<QAction *>(QLatin1String(def.CopyActionName))) {
            row.CopyButton->SetAction(action);
            DeclareKeyCommand(*row.Edit, CopyKey, action->objectName());
        }
    }
}

void TConverterPanel::ShowColor(TColor Color)
{
    for (const TConverterRowDef &def : ConverterRows) {
        QLineEdit &edit = *Row(def.Notation).Edit;
        const QString text = FormatNotation(def.Notation, Color);
        // setText would move the cursor to the end and drop the selection and the undo history, so
        // an edit that already shows the right text is left alone. Any other text, including a
        // half-typed one, is overwritten.
        if (edit.text() != text)
            edit.setText(text);
    }
}

TColor TConverterPanel::ColorFromEdit(TNotation Notation) const
{
    // The text is first brought into the form the parser expects, and the error message quotes
    // that form rather than the raw text of the edit. The clNone start value is never returned for
    // a failed parse, as the throw comes first.
    const QString parserText = NotationParserText(Notation, Edit(Notation)->text());
    TColor color = clNone;
    if (!TryParseNotationText(Notation, parserText, color))
        throw EAppError(CannotConvertMessage(parserText));
    return color;
}

void TConverterPanel::SetColorFromEdit(TNotation Notation)
{
    // If the text names no colour, the exception leaves before the signal is emitted, so listeners
    // see only valid colours.
    emit ColorEntered(ColorFromEdit(Notation));
}

QString TConverterPanel::CopyText(TNotation Notation) const
{
    return TrimText(Edit(Notation)->text()).toString();
}

void TConverterPanel::SetSectionHeight(int Height)
{
    // A collapsed section keeps its header; the new height is where it expands to.
    if (Expanded())
        SetHeight(Height);
    else
        SetFullHeight(Height);
}

// In the reduced section these edits lie below the visible part. Disabling them keeps Tab from
// moving the focus into a hidden edit; the band's two edits are not touched.
void TConverterPanel::SetSecondaryEditsEnabled(bool Enabled)
{
    for (const TConverterRowDef &def : ConverterRows)
        if (!def.InBand)
            Edit(def.Notation)->setEnabled(Enabled);
}

void TConverterPanel::ShowLessColorConverters()
{
    // A repeated call changes nothing and emits no second signal.
    if (!FMoreConverters)
        return;
    // The header is added because BandHeight covers only the band itself, while the section's
    // height includes its header.
    SetSectionHeight(HeaderHeight() + BandHeight);
    SetSecondaryEditsEnabled(false);
    // Set before the signal, so a listener that asks MoreConverters already gets the new state.
    FMoreConverters = false;
    sbtnMoreLess->SetCaption(QStringLiteral("M"));
    sbtnMoreLess->setToolTip(MoreConvertersHint());
    sbtnMoreLess->setAccessibleName(MoreConvertersHint());
    AddHintDescription(*sbtnMoreLess, MoreConvertersDescription());
    emit MoreConvertersChanged(false);
}

void TConverterPanel::ShowMoreColorConverters()
{
    if (FMoreConverters)
        return;
    // Unlike the reduced height, FullPanelHeight already includes the header, so nothing is added.
    // The remaining steps mirror ShowLessColorConverters and have to be kept in step with it.
    SetSectionHeight(FullPanelHeight);
    SetSecondaryEditsEnabled(true);
    FMoreConverters = true;
    sbtnMoreLess->SetCaption(QStringLiteral("L"));
    sbtnMoreLess->setToolTip(LessConvertersHint());
    sbtnMoreLess->setAccessibleName(LessConvertersHint());
    AddHintDescription(*sbtnMoreLess, LessConvertersDescription());
    emit MoreConvertersChanged(true);
}

void TConverterPanel::SwitchMoreColorConverters()
{
    // Serves the toggle button; going through the two Show methods keeps height, edits, caption
    // and signal consistent.
    if (FMoreConverters)
        ShowLessColorConverters();
    else
        ShowMoreColorConverters();
}
