/*
 * Shows one colour as a table of editable texts and turns an edited text back into a colour.
 * ShowColor stores the colour and marks the texts stale; Refresh, reached through a queued call,
 * FlushColor or showEvent, then rewrites them. In the other direction a button or key runs a
 * command through the guard, which parses the row and emits ColorEntered, or emits CopyRequested.
 * The page does not change its own colour on a Set: the new one has to come back through
 * ShowColor. The CMYK row works the same way but depends on an optional profile.
 */
#include "app/NotationsPage.h"

#include "app/AppError.h"
#include "app/CopyTemplatesPanel.h"
#include "app/HintRenderer.h"
#include "app/KeyCommands.h"
#include "app/UiFonts.h"
#include "color/Notations.h"
#include "color/TextHelpers.h"
#include "controls/BasicSpeedButton.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr QSize ButtonSize(22, 23);
constexpr int EditHeight = 23;
// Wide enough for the longest text (the XYZ ones); the edits do not stretch with the window,
// which keeps the part that repaints on each colour small.
constexpr int EditWidth = 220;
constexpr QRgb EditBorder = 0xA0A0A0;
constexpr int MaxLabelWidth = 160;
// Notes wrap onto a second line rather than widen the table past the tab.
constexpr int MaxNoteWidth = 130;
const QKeySequence SetKey(Qt::Key_Return);
const QKeySequence CopyKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QString EditDescription =
    QStringLiteral("Enter sets the color this text names; Ctrl+Shift+C copies the text to the clipboard");
const QString NoProfileLabel = QStringLiteral("CMYK (no profile):");
const QString NoProfileText = QStringLiteral("No ICC profile chosen");
const QString ChooseProfileText = QStringLiteral("Choose Profile...");
const QString ProfileFilter = QStringLiteral("ICC profiles (*.icc *.icm);;All files (*)");
constexpr QRgb NoteText = 0x9A4A00;

// "OKLCH:" -> "OKLCH", as the buttons name their row.
QString RowName(const QString &Label)
{
    QString name = Label;
    if (name.endsWith(u':'))
        name.chop(1);
    return TrimText(name).toString();
}

// The nearest-name row shows "≈ tomato (ΔE 0.8)"; its name is what a Set reads.
QString NameRowParserText(QStringView Text)
{
    QStringView text = TrimText(Text);
    if (text.startsWith(u'\u2248'))
        text = TrimText(text.sliced(1));
    // The last match is taken, and only together with a closing bracket. "tomato (ΔE 0.8)" gives
    // distance 6, so first(6) leaves "tomato"; a typed "tomato" gives -1 and stays whole. Above 0
    // means that some name stands before the bracket.
    const qsizetype distance = text.lastIndexOf(QStringLiteral(" (\u0394E "));
    if (distance > 0 && text.endsWith(u')'))
        text = TrimText(text.first(distance));
    return text.toString();
}

// The button has no image yet; CopyButtonLooks supplies it. The name may be empty, as for the CMYK
// row, whose names ShowProfileState fills in.
TQHBasicSpeedButton *MakeImageButton(const QString &Name, const QString &AccessibleName, QWidget *Parent)
{
    auto *button = new TQHBasicSpeedButton(Parent);
    button->setObjectName(Name);
    button->setFixedSize(ButtonSize);
    button->setAccessibleName(AccessibleName);
    button->setToolTip(AccessibleName);
    button->Appearance()->SetShowCaption(false);
    button->Appearance()->Normal()->SetTransparentBorder(true);
    InstallHintRenderer(button);
    return button;
}

// A text of the table: frameless, in a plain one-pixel box. The style's rounded, antialiased
// frame costs more to repaint than the text, and every colour change repaints all the texts.
QLineEdit *MakeBoxedEdit(const QString &Name, QWidget *Parent, QWidget *&Box)
{
    // The box is the edit's parent and goes into the grid cell in its place, so the caller needs
    // both: the edit as the result, the box through the reference.
    auto *box = new QFrame(Parent);
    box->setObjectName(Name + QStringLiteral("Box"));
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, QColor(EditBorder));
    box->setPalette(palette);
    box->setFixedSize(EditWidth, EditHeight);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(Name);
    edit->setFrame(false);
    edit->setTextMargins(2, 0, 2, 0);
    // Frameless, it fills its whole rectangle: nothing under it needs painting when it changes.
    edit->setAttribute(Qt::WA_OpaquePaintEvent);
    layout->addWidget(edit);
    Box = box;
    return edit;
}

QLabel *MakeNote(const QString &Name, QWidget *Parent)
{
    auto *note = new QLabel(Parent);
    note->setObjectName(Name);
    note->setFont(UiFont(u"Segoe UI", 8));
    // Plain text shows a message as it is, even when a file name in it contains characters that
    // look like markup.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setMaximumWidth(MaxNoteWidth);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, QColor(NoteText));
    note->setPalette(palette);
    return note;
}

// A label that fits MaxLabelWidth: a long profile name is elided, and kept whole in the tool tip.
void SetFittedLabel(QLabel &Label, const QString &Text)
{
    // Measured with the label's present font, so the font must be set before this is called. Text
    // that fits comes back unchanged, which is how the next line knows that no tool tip is needed.
    Label.setText(Label.fontMetrics().elidedText(Text, Qt::ElideMiddle, MaxLabelWidth));
    Label.setToolTip(Label.text() == Text ? QString() : Text);
}

QString ObjectSuffix(const TModernNotationInfo &Info)
{
    // "display-p3" -> "DisplayP3", for object names.
    QString suffix;
    // True at the start, so the first letter is raised too. A hyphen is dropped and raises the
    // character after it: "display" gives "Display", then "p3" gives "P3".
    bool upper = true;
    for (const QChar c : Info.Name) {
        if (c == u'-') {
            upper = true;
            continue;
        }
        suffix += upper ? c.toUpper() : c;
        upper = false;
    }
    return suffix;
}

} // namespace

TNotationsPage::TNotationsPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetNotations"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("sbNotations"));
    FScroll->setWidgetResizable(true);
    FScroll->setFrameShape(QFrame::NoFrame);
    // The texts take the focus; the area scrolls to the one that has it.
    FScroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(FScroll);

    auto *body = new QWidget(FScroll);
    body->setObjectName(QStringLiteral("pnNotations"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(5);
    // Column 5 holds no widget and takes the spare width, which keeps columns 0 to 4 together at
    // the left.
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);

    const QFont font = UiFont(u"Segoe UI", 8);
    QWidget *previous = nullptr;
    int line = 0;
    for (std::size_t index = 0; index < ModernNotationTable.size(); ++index, ++line) {
        const TModernNotationInfo &info = ModernNotationTable[index];
        // Rows are filled by table index but looked up by the enum's value in Row(), so the table
        // must list the notations in the enum's order. Otherwise a button would act on another
        // row's text.
        TRow &row = FRows[index];
        const QString label = info.Label.toString();
        const QString rowName = RowName(label);
        const QString suffix = ObjectSuffix(info);

        QWidget *box = nullptr;
        row.Edit = MakeBoxedEdit(QStringLiteral("ed") + suffix, body, box);
        row.Edit->setFont(font);
        row.Edit->setAccessibleName(label);
        row.Edit->setAccessibleDescription(EditDescription);
        row.Edit->setToolTip(info.Hint.toString());
        InstallHintRenderer(row.Edit);

        row.Label = new QLabel(label, body);
        row.Label->setObjectName(QStringLiteral("ed") + suffix + QStringLiteral("Label"));
        row.Label->setFont(font);
        row.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.Label->setBuddy(row.Edit);

        row.SetButton =
            MakeImageButton(QStringLiteral("sbtnSetColor_") + suffix, QStringLiteral("Set ") + rowName, body);
        row.CopyButton = MakeImageButton(QStringLiteral("sbtnCopyColor_") + suffix,
                                         QStringLiteral("Copy ") + rowName, body);
        row.Note = MakeNote(QStringLiteral("lbNote") + suffix, body);

        // The lambdas outlive this pass of the loop, so they capture the notation by value.
        const TModernNotation notation = info.Notation;
        // SetColorFromEdit throws on text it cannot read. Run puts the guard around it, so that
        // the error is shown instead of leaving the slot.
        connect(row.SetButton, &TQHBasicSpeedButton::OnClick, this,
                [this, notation] { Run([this, notation] { SetColorFromEdit(notation); }); });
        connect(row.CopyButton, &TQHBasicSpeedButton::OnClick, this,
                [this, notation] { Run([this, notation] { CopyFromEdit(notation); }); });
        BindRowKeys(*row.Edit, *row.SetButton, *row.CopyButton);

        grid->addWidget(row.Label, line, 0);
        grid->addWidget(box, line, 1);
        grid->addWidget(row.SetButton, line, 2);
        grid->addWidget(row.CopyButton, line, 3);
        grid->addWidget(row.Note, line, 4);
        // Links each text to the next one, so Tab moves down the table; the first row has no
        // predecessor.
        if (previous)
            setTabOrder(previous, row.Edit);
        previous = row.Edit;
    }

    // The print CMYK row.
    QWidget *iccBox = nullptr;
    // After the loop, line is the first free grid row, just below the table.
    FIccEdit = MakeBoxedEdit(QStringLiteral("edIccCmyk"), body, iccBox);
    FIccEdit->setFont(font);
    FIccEdit->setAccessibleDescription(EditDescription);
    FIccEdit->setToolTip(QStringLiteral("Print CMYK percentages through the chosen ICC profile "
                                        "(relative colorimetric, black-point compensation)"));
    InstallHintRenderer(FIccEdit);
    FIccLabel = new QLabel(body);
    FIccLabel->setObjectName(QStringLiteral("edIccCmykLabel"));
    FIccLabel->setFont(font);
    FIccLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FIccLabel->setBuddy(FIccEdit);
    FIccSet = MakeImageButton(QStringLiteral("sbtnSetColor_IccCmyk"), QString(), body);
    FIccCopy = MakeImageButton(QStringLiteral("sbtnCopyColor_IccCmyk"), QString(), body);
    FIccChoose = new QPushButton(ChooseProfileText, body);
    FIccChoose->setObjectName(QStringLiteral("btnChooseCmykProfile"));
    FIccChoose->setFont(font);
    FIccChoose->setAccessibleName(QStringLiteral("Choose CMYK profile"));
    FIccNote = MakeNote(QStringLiteral("lbNoteIccCmyk"), body);
    // Lifts the limit set by MakeNote: this note has a line of its own across four columns and may
    // hold a long file error.
    FIccNote->setMaximumWidth(QWIDGETSIZE_MAX);
    FIccNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FIccNote->setAccessibleName(QStringLiteral("CMYK profile message"));
    connect(FIccSet, &TQHBasicSpeedButton::OnClick, this, [this] { Run([this] { SetColorFromIcc(); }); });
    connect(FIccCopy, &TQHBasicSpeedButton::OnClick, this, [this] { Run([this] { CopyFromIcc(); }); });
    // Connected without Run, because ChooseProfile calls Run itself.
    connect(FIccChoose, &QPushButton::clicked, this, &TNotationsPage::ChooseProfile);
    BindRowKeys(*FIccEdit, *FIccSet, *FIccCopy);
    grid->addWidget(FIccLabel, line, 0);
    grid->addWidget(iccBox, line, 1);
    grid->addWidget(FIccSet, line, 2);
    grid->addWidget(FIccCopy, line, 3);
    grid->addWidget(FIccChoose, line, 4);
    ++line;
    grid->addWidget(FIccNote, line, 1, 1, 4);
    setTabOrder(previous, FIccEdit);
    setTabOrder(FIccEdit, FIccChoose);

    auto *heading = new QLabel(QStringLiteral("Copy templates"), body);
    heading->setObjectName(QStringLiteral("lbCopyTemplates"));
    heading->setFont(UiFont(u"Segoe UI", 9, fsBold));
    layout->addWidget(heading);
    FTemplates = new TCopyTemplatesPanel(body);
    layout->addWidget(FTemplates);
    layout->addStretch(1);
    // Continues the tab chain past the CMYK row: its text, the profile button, then the templates.
    setTabOrder(FIccChoose, FTemplates);
    connect(FTemplates, &TCopyTemplatesPanel::CopyRequested, this, &TNotationsPage::CopyRequested);

    FScroll->setWidget(body);
    // Comes last because it writes to the CMYK row's label, edit and buttons, which must exist by
    // now. With no profile loaded yet, it disables the row.
    ShowProfileState();
}

TNotationsPage::~TNotationsPage() = default;

void TNotationsPage::BindRowKeys(QLineEdit &Edit, TQHBasicSpeedButton &SetButton,
                                 TQHBasicSpeedButton &CopyButton)
{
    // Enter in an edit does what its Set button does, Ctrl+Shift+C what its Copy button does.
    TQHBasicSpeedButton *setButton = &SetButton;
    // Going through Click() gives the key the same guarded path as the mouse. The button is the
    // connection's context, so the connection ends with it.
    connect(&Edit, &QLineEdit::returnPressed, setButton, [setButton] {
        if (setButton->isEnabled())
            setButton->Click();
    });
    // Widget context limits the shortcut to the edit that has the focus. With a wider context the
    // same keys in every row would be ambiguous and none would fire.
    auto *copyShortcut = new QShortcut(CopyKey, &Edit, nullptr, nullptr, Qt::WidgetShortcut);
    TQHBasicSpeedButton *copyButton = &CopyButton;
    connect(copyShortcut, &QShortcut::activated, copyButton, [copyButton] {
        if (copyButton->isEnabled())
            copyButton->Click();
    });
}

void TNotationsPage::SetGuard(TGuard Guard)
{
    // The panel gets a copy of the member, not of the parameter, which has just been moved from.
    FGuard = std::move(Guard);
    FTemplates->SetGuard(FGuard);
}

void TNotationsPage::Run(const std::function<void()> &Command) const
{
    if (FGuard)
        FGuard(Command);
    else
        Command();
}

const TNotationsPage::TRow &TNotationsPage::Row(TModernNotation Notation) const
{
    // A value beyond the table throws std::out_of_range instead of reading past the array.
    return FRows.at(static_cast<std::size_t>(Notation));
}

QLineEdit *TNotationsPage::Edit(TModernNotation Notation) const
{
    return Row(Notation).Edit;
}

QLabel *TNotationsPage::Label(TModernNotation Notation) const
{
    return Row(Notation).Label;
}

TQHBasicSpeedButton *TNotationsPage::SetButton(TModernNotation Notation) const
{
    return Row(Notation).SetButton;
}

TQHBasicSpeedButton *TNotationsPage::CopyButton(TModernNotation Notation) const
{
    return Row(Notation).CopyButton;
}

QLabel *TNotationsPage::Note(TModernNotation Notation) const
{
    return Row(Notation).Note;
}

void TNotationsPage::ShowColor(TColor Color)
{
    FColor = Color;
    // A template copied from the menu takes the active colour even while the tab is hidden.
    FTemplates->SetColor(Color);
    // Only the low 24 bits count, so the same RGB with another top byte keeps the note. This lets
    // a note survive when the colour just entered comes back through this method, and clears it at
    // the first different colour.
    if (FNoteRow >= 0 && (Color & 0xFFFFFF) != (FNoteColor & 0xFFFFFF)) {
        FRows[std::size_t(FNoteRow)].Note->clear();
        FNoteRow = -1;
    }
    FStale = true;
    // Hidden, the tab costs the active colour nothing; showEvent catches up. Shown, its texts
    // follow once per round of events, before the window repaints: a run of colours (a key
    // held down in the grid) lays out its texts once.
    if (!isVisible() || FRefreshPosted)
        return;
    // Stays set until the queued call runs: ten calls in one round of events post one refresh,
    // which shows the tenth colour.
    FRefreshPosted = true;
    QMetaObject::invokeMethod(this, &TNotationsPage::PostedRefresh, Qt::QueuedConnection);
}

void TNotationsPage::PostedRefresh()
{
    // Cleared before refreshing, so that a ShowColor made from then on can post again. The tab may
    // have been hidden since the call was queued; then the texts stay stale and showEvent updates
    // them.
    FRefreshPosted = false;
    if (FStale && isVisible())
        Refresh();
}

// For callers that read the texts right after ShowColor. A refresh that is already queued is not
// cancelled; it finds nothing stale and does nothing.
void TNotationsPage::FlushColor()
{
    if (FStale && isVisible())
        Refresh();
}

void TNotationsPage::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // FStale starts out true, so the first showing fills the texts even if ShowColor was never
    // called.
    if (FStale)
        Refresh();
}

void TNotationsPage::Refresh()
{
    FStale = false;
    for (const TModernNotationInfo &info : ModernNotationTable) {
        QLineEdit &edit = *Row(info.Notation).Edit;
        const QString text = FormatModernNotation(info.Notation, FColor);
        // Setting an equal text would still move the cursor and drop the undo history. A text that
        // was typed but not set differs from the colour's own and is overwritten here.
        if (edit.text() != text)
            edit.setText(text);
    }
    if (FProfile) {
        const QString text = FProfile->Text(FColor);
        if (FIccEdit->text() != text)
            FIccEdit->setText(text);
    }
    // The panel already got the colour from SetColor in ShowColor; this call belongs to the
    // visible update, which is why it waits for the refresh.
    FTemplates->ShowColor(FColor);
}

void TNotationsPage::SetColorFromEdit(TModernNotation Notation)
{
    const TRow &row = Row(Notation);
    QString text = TrimText(row.Edit->text()).toString();
    // The nearest-name row shows more than a name, so the mark and the distance are stripped
    // before parsing; otherwise Enter on the unchanged text would not parse.
    if (Notation == TModernNotation::Name)
        text = NameRowParserText(text);
    TParsedColor parsed;
    // Thrown before any note is touched, so a failed Set leaves the earlier note and its colour as
    // they were.
    if (!TryParseModernNotation(Notation, text, parsed))
        throw EAppError(CannotConvertMessage(text));
    QStringList notes;
    if (parsed.OutsideSrgb)
        notes << OutsideSrgbNote;
    // Both notes can apply: a Display P3 text beyond sRGB but within P3 gives "outside sRGB,
    // mapped; inside Display P3".
    if (parsed.IsDisplayP3)
        notes << (parsed.InsideP3 ? InsideP3Note : OutsideP3Note);
    // At most one row carries a note. The old one is cleared first, since it may belong to another
    // row, or to this one when the new text needs no note.
    if (FNoteRow >= 0)
        FRows[std::size_t(FNoteRow)].Note->clear();
    FNoteRow = -1;
    if (!notes.isEmpty()) {
        FNoteRow = static_cast<int>(Notation);
        FNoteColor = parsed.Color;
        row.Note->setText(notes.join(QStringLiteral("; ")));
    }
    // Emitted last: a slot may call ShowColor at once, and that compares the colour with
    // FNoteColor to decide whether the note stays.
    emit ColorEntered(parsed.Color);
}

void TNotationsPage::CopyFromEdit(TModernNotation Notation)
{
    emit CopyRequested(TrimText(Row(Notation).Edit->text()).toString());
}

void TNotationsPage::ShowProfileState()
{
    // With a profile named "Coated" the label is "CMYK (Coated):" and the buttons become "Set CMYK
    // (Coated)" and "Copy CMYK (Coated)". These names use the full text even when the visible
    // label is shortened.
    const QString label = FProfile ? QStringLiteral("CMYK (%1):").arg(FProfile->Name()) : NoProfileLabel;
    SetFittedLabel(*FIccLabel, label);
    FIccEdit->setAccessibleName(label);
    const QString rowName = RowName(label);
    FIccSet->setAccessibleName(QStringLiteral("Set ") + rowName);
    FIccSet->setToolTip(FIccSet->accessibleName());
    FIccCopy->setAccessibleName(QStringLiteral("Copy ") + rowName);
    FIccCopy->setToolTip(FIccCopy->accessibleName());
    FIccEdit->setEnabled(FProfile.has_value());
    FIccSet->setEnabled(FProfile.has_value());
    FIccCopy->setEnabled(FProfile.has_value());
    if (FProfile) {
        FIccEdit->setPlaceholderText(QString());
        // Written at once, whether or not the tab is visible, because a new profile changes the
        // text although the colour is the same.
        FIccEdit->setText(FProfile->Text(FColor));
    } else {
        FIccEdit->clear();
        FIccEdit->setPlaceholderText(NoProfileText);
    }
}

void TNotationsPage::LoadProfile(const QString &FileName)
{
    // Read into a local first: if this throws, the profile in use, its file name and the note are
    // still the old ones. The members change only after the read has succeeded.
    TIccCmyk profile = TIccCmyk::FromFile(FileName);
    FProfile = std::move(profile);
    FProfileFile = FileName;
    FIccNote->clear();
    ShowProfileState();
}

void TNotationsPage::RestoreProfile(const QString &FileName)
{
    // No file is remembered, so the row keeps its present state and shows no message.
    if (FileName.isEmpty())
        return;
    try {
        LoadProfile(FileName);
    } catch (const EHuesetError &error) {
        // LoadProfile left the previous profile in place, so it is dropped here. The file name is
        // kept, so ProfileFileName() still reports it and the next file dialog starts there.
        FProfile.reset();
        FProfileFile = FileName;
        FIccNote->setText(error.Message());
        ShowProfileState();
    }
}

void TNotationsPage::ChooseProfile()
{
    Run([this] {
        // The dialog opens at the current or remembered file, or at the usual Linux folder for
        // colour profiles when there is none.
        const QString start = FProfileFile.isEmpty() ? QStringLiteral("/usr/share/color/icc") : FProfileFile;
        const QString file = FChooser
                                 ? FChooser(start)
                                 : QFileDialog::getOpenFileName(this, QStringLiteral("Choose a CMYK Profile"),
                                                                start, ProfileFilter);
        // An empty name means the dialog was cancelled and changes nothing. A file that cannot be
        // loaded throws inside Run, so the guard reports it and the previous profile stays in use.
        if (!file.isEmpty())
            LoadProfile(file);
    });
}

void TNotationsPage::SetColorFromIcc()
{
    const QString text = TrimText(FIccEdit->text()).toString();
    TColor color = clNone;
    // The order of the test matters: without a profile the right side is not evaluated, so the
    // empty optional is never dereferenced. Both cases raise the same message.
    if (!FProfile || !FProfile->TryTextToColor(text, color))
        throw EAppError(CannotConvertMessage(text));
    emit ColorEntered(color);
}

void TNotationsPage::CopyFromIcc()
{
    // The button is disabled without a profile, but this method is public and can be called
    // directly, so it checks for itself.
    if (!FProfile)
        throw EAppError(NoProfileText + QLatin1Char('.'));
    emit CopyRequested(TrimText(FIccEdit->text()).toString());
}

void TNotationsPage::CopyButtonLooks(const TQHBasicSpeedButton &SetLook, const TQHBasicSpeedButton &CopyLook)
{
    const auto apply = [](TQHBasicSpeedButton &Button, const TQHBasicSpeedButton &Look) {
        Button.SetAppearance(*Look.Appearance());
        Button.SetPngImage(Look.PngImage());
    };
    for (const TRow &row : FRows) {
        apply(*row.SetButton, SetLook);
        apply(*row.CopyButton, CopyLook);
    }
    // The CMYK buttons are not part of FRows, so the loop above does not reach them.
    apply(*FIccSet, SetLook);
    apply(*FIccCopy, CopyLook);
    FTemplates->CopyButtonLook(CopyLook);
}
