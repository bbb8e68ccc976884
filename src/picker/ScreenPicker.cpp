/*
 * Shows the picked color in a small dialog and drives repeated picks through a hidden
 * TmbDeskPickerButton. Execute swaps the main window for the dialog and queues StartPick, which
 * clicks the hidden button and reads its selected color afterwards. While a pick runs, the
 * button's change reports repaint the swatch and the codes; a cancelled or failed pick puts back
 * the color saved in FColorBeforePick. The swatch's background is itself the stored result, valid
 * once FHasColor is set. OK emits that color, and any way of closing the dialog brings the main
 * window back through FormClose.
 */
#include "picker/ScreenPicker.h"

#include "color/ColorNotations.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "picker/mbDeskPickerButton.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// The client area splits into a bottom strip of 247 x 40, a codes panel of 85 x 112 on the right
// and a swatch of 162 x 112 in what is left.
constexpr int ClientWidth = 247;
constexpr int ClientHeight = 152;
constexpr int CodesWidth = 85;
constexpr int BottomHeight = 40;
constexpr int CaptionTop = 32;
constexpr int CaptionGap = 30;

const QString DialogTitle = QStringLiteral("Screen Color Picker");

// PosY counts from the top of the panel: the first caption sits at 32 and the second at 32 + 30 =
// 62. The font is sized in pixels to suit these fixed positions.
void PrepareCaption(TQHPanelCaption &Caption, int PosY)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    Caption.SetFont(font);
    Caption.SetHorizontalPosition(thpCenter);
    Caption.SetVerticalPosition(tvpFromTop);
    Caption.SetPosY(PosY);
}

TQHPngButton *MakeButton(QWidget *Parent, const char *Name, const QString &AccessibleName,
                         const QRect &Geometry)
{
    auto *button = new TQHPngButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setAccessibleName(AccessibleName);
    button->setGeometry(Geometry);
    button->SetColorMapType(cmtGrayDark);
    button->SetFontNameAndSize(QStringLiteral("Segoe UI"), 8);
    return button;
}

} // namespace

// The pointer members have no initial values and are filled in here, each object before the first
// line that uses it. Qt::CustomizeWindowHint switches off the default window decorations, so just
// the title, the system menu and the close button asked for here remain.
TFormScreenPicker::TFormScreenPicker(QWidget *MainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      FMainWindow(MainWindow)
{
    setObjectName(QStringLiteral("FormScreenPicker"));
    setWindowTitle(DialogTitle);
    setFixedSize(ClientWidth, ClientHeight);

    // FormCreate: the bottom strip and the codes take their edges, the swatch the rest.
    pnBottom = new TQHPanel(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    pnBottom->setGeometry(0, ClientHeight - BottomHeight, ClientWidth, BottomHeight);
    pnColorCodes = new TQHPanel(this);
    pnColorCodes->setObjectName(QStringLiteral("pnColorCodes"));
    pnColorCodes->setGeometry(ClientWidth - CodesWidth, 0, CodesWidth, ClientHeight - BottomHeight);
    pnColorCodes->setAccessibleName(QStringLiteral("Color codes"));
    // The order of the two Add calls matters: index 0 is read and written as the RGB text and
    // index 1 as the HTML text throughout the class.
    PrepareCaption(*pnColorCodes->Captions()->Add(), CaptionTop);
    PrepareCaption(*pnColorCodes->Captions()->Add(), CaptionTop + CaptionGap);
    pnColor = new TQHPanel(this);
    pnColor->setObjectName(QStringLiteral("pnColor"));
    pnColor->setGeometry(0, 0, ClientWidth - CodesWidth, ClientHeight - BottomHeight);
    pnColor->setAccessibleName(QStringLiteral("Picked color"));
    pnColor->Appearance()->SetDrawGradient(false);

    actOk = new QAction(QStringLiteral("OK"), this);
    actOk->setObjectName(QStringLiteral("actOk"));
    actClose = new QAction(QStringLiteral("Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    addAction(actOk);
    addAction(actClose);
    connect(actOk, &QAction::triggered, this, &TFormScreenPicker::actOkExecute);
    connect(actClose, &QAction::triggered, this, &TFormScreenPicker::actCloseExecute);

    // The right-hand buttons are placed from the right edge: Close starts at 247 - 8 - 75 = 164,
    // and OK at 83, which leaves a gap of 6 between them.
    constexpr int buttonTop = 8;
    btnPickColor = MakeButton(pnBottom, "btnPickColor", QStringLiteral("Pick again"), {8, buttonTop, 33, 25});
    btnPickColor->SetPngImage(QImage(QStringLiteral(":/controls/glyph-pick.svg")));
    btnPickColor->Appearance()->SetShowCaption(false);
    btnPickColor->setToolTip(QStringLiteral("Pick again"));
    btnClose =
        MakeButton(pnBottom, "btnClose", QStringLiteral("Close"), {ClientWidth - 8 - 75, buttonTop, 75, 25});
    btnClose->SetAction(actClose);
    btnClose->SetPngImage(BitBtnKindGlyph(bkClose));
    btnOK = MakeButton(pnBottom, "btnOK", QStringLiteral("OK"),
                       {ClientWidth - 8 - 75 - 6 - 75, buttonTop, 75, 25});
    btnOK->SetAction(actOk);
    btnOK->SetPngImage(BitBtnKindGlyph(bkOK));
    btnOK->setDefault(true);
    // Enter accepts the colour: no other button becomes the default when it has the focus.
    btnPickColor->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    connect(btnPickColor, &QAbstractButton::clicked, this, &TFormScreenPicker::btnPickColorClick);

    // This button is never shown. It does the picking, and StartPick presses it from code, while
    // the visible btnPickColor merely calls StartPick.
    btnScreenPicker = new TmbDeskPickerButton(this);
    btnScreenPicker->setObjectName(QStringLiteral("btnScreenPicker"));
    btnScreenPicker->setVisible(false);
    connect(btnScreenPicker, &TmbDeskPickerButton::OnSelColorChange, this,
            &TFormScreenPicker::btnScreenPickerSelColorChange);
    connect(btnScreenPicker, &TmbDeskPickerButton::OnPickFailed, this, &TFormScreenPicker::ShowFailure);
    // The dialog stays above the surface, so its swatch can be watched while picking.
    connect(btnScreenPicker, &TmbDeskPickerButton::OnPickStarted, this, [this] {
        if (isVisible())
            raise();
    });

    // QDialog emits finished for accept, for reject and for the title bar's close button, so one
    // connection is enough to bring the main window back.
    connect(this, &QDialog::finished, this, &TFormScreenPicker::FormClose);
    // OK stays disabled until StartPick has a first color.
    actOk->setEnabled(false);
    SetSwatch(clNone);
}

// The main window is hidden before the pick is queued, so that it does not cover the screen the
// user wants to pick from.
void TFormScreenPicker::Execute()
{
    if (FMainWindow)
        FMainWindow->hide();
    CentreOnMainWindow();
    show();
    raise();
    activateWindow();
    // Picking starts once the event loop has mapped the dialog and unmapped the main window.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been closed before the timer fired; a pick must not start then.
        if (isVisible())
            StartPick();
    });
}

// Works on the basis that Click returns when the pick is over, so SelectedColor read right after
// it is the final result, with clNone for no color.
bool TFormScreenPicker::StartPick()
{
    if (btnScreenPicker->IsPicking())
        return false;
    // Saved before Click, because the live reports overwrite the swatch during the pick. Before
    // the first success this is clNone, which later restores the neutral swatch.
    FColorBeforePick = Color();
    btnScreenPicker->Click();
    const TColor picked = btnScreenPicker->SelectedColor();
    if (picked == clNone) {
        // Cancelled or impossible: the swatch shows what it showed before.
        SetSwatch(FColorBeforePick);
        // An empty error text means the user cancelled, which still counts as a pick that ran, so
        // the result is true. An error text gives false.
        return btnScreenPicker->LastError().isEmpty();
    }
    // The swatch and the flag are set before ColorPicked goes out, so a slot that calls Color()
    // gets the new color. FHasColor is never taken back: after a later cancelled pick, OK still
    // passes on the earlier color.
    SetSwatch(picked);
    FHasColor = true;
    actOk->setEnabled(true);
    btnOK->setDefault(true);
    if (isVisible())
        btnOK->setFocus(Qt::OtherFocusReason);
    emit ColorPicked(picked);
    return true;
}

bool TFormScreenPicker::IsPicking() const
{
    return btnScreenPicker->IsPicking();
}

TColor TFormScreenPicker::Color() const
{
    // Without the flag, the neutral clBtnFace of an empty swatch, or a color merely hovered over
    // in the first pick, would pass for a picked one.
    return FHasColor ? pnColor->Appearance()->BackgroundColor() : clNone;
}

void TFormScreenPicker::SetSwatch(TColor Color)
{
    if (Color == clNone) {
        // Nothing picked yet: a neutral swatch and no texts.
        pnColor->Appearance()->SetBackgroundColor(clBtnFace);
        pnColorCodes->Captions()->Items(0)->SetText(QString());
        pnColorCodes->Captions()->Items(1)->SetText(QString());
        pnColorCodes->setAccessibleDescription(QString());
        pnColorCodes->repaint();
        return;
    }
    pnColor->Appearance()->SetBackgroundColor(Color);
    UpdateColorCaptions(Color);
}

void TFormScreenPicker::UpdateColorCaptions(TColor Color)
{
    const QString rgb = ColorToRgbStr(Color, 3, u'0', u",");
    const QString html = ColorToHtmlStr(Color, u"#", true);
    pnColorCodes->Captions()->Items(0)->SetText(rgb);
    pnColorCodes->Captions()->Items(1)->SetText(html);
    // The captions are repeated as the accessible description, so that assistive tools can read
    // the codes from the panel.
    pnColorCodes->setAccessibleDescription(rgb + u' ' + html);
    pnColorCodes->repaint();
}

QString TFormScreenPicker::RgbText() const
{
    return pnColorCodes->Captions()->Items(0)->Text();
}

QString TFormScreenPicker::HtmlText() const
{
    return pnColorCodes->Captions()->Items(1)->Text();
}

// The caption setting is saved and put back around SetAppearance, so the pick button keeps showing
// its glyph alone whatever the model uses. The font belongs to the widget and is copied
// separately.
void TFormScreenPicker::PrepareButtonLooks(const TQHPngButton &Model)
{
    for (TQHPngButton *button : {btnOK, btnClose, btnPickColor}) {
        const bool showCaption = button->Appearance()->ShowCaption();
        button->SetAppearance(*Model.Appearance());
        button->Appearance()->SetShowCaption(showCaption);
        button->setFont(Model.font());
    }
}

// Runs for each report of the hidden button, during the pick and at its end. It changes the
// display only; FHasColor and the OK action are left to StartPick, so hovering does not count as a
// pick.
void TFormScreenPicker::btnScreenPickerSelColorChange()
{
    const TColor selected = btnScreenPicker->SelectedColor();
    // The last report of a cancelled pick is clNone; the swatch keeps its colour from before.
    if (selected == clNone) {
        SetSwatch(FColorBeforePick);
        return;
    }
    pnColor->Appearance()->SetBackgroundColor(selected);
    UpdateColorCaptions(selected);
}

void TFormScreenPicker::btnPickColorClick()
{
    StartPick();
}

void TFormScreenPicker::actOkExecute()
{
    const TColor picked = Color();
    // The action could be triggered from code without a color; the dialog then stays open and
    // nothing is emitted.
    if (picked == clNone)
        return;
    // Emitted before accept, so receivers have the color before FormClose shows the main window
    // again.
    emit ColorAccepted(picked);
    accept();
}

void TFormScreenPicker::actCloseExecute()
{
    reject();
}

void TFormScreenPicker::FormClose()
{
    if (FMainWindow)
        FMainWindow->show();
}

// Without a main window the primary screen's free area is used, and without a screen the dialog
// stays where it is. For a centre of (500, 400) the 247 x 152 dialog moves to (377, 324), as the
// halves are cut to 123 and 76.
void TFormScreenPicker::CentreOnMainWindow()
{
    QRect around;
    if (FMainWindow)
        around = FMainWindow->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
}

// open() returns at once instead of waiting for an answer, so the pick that reported the failure
// can finish behind the box. The box deletes itself when closed.
void TFormScreenPicker::ShowFailure(const QString &Message)
{
    emit PickFailed(Message);
    auto *box = new QMessageBox(QMessageBox::Warning, DialogTitle, Message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
