/*
 * Builds a form with two line edits above a multi-line comment and moves a TPaletteInfo in and out
 * of it. SetInfo fills the fields and keeps the comment as given; Info returns that copy until the
 * user edits the memo, and the memo's text from then on. FSetting is what separates a fill by
 * SetInfo from typing in the memo, so that Changed stays silent during the fill.
 */
#include "app/PaletteInfoPage.h"

#include "controls/Panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <limits>

namespace {

// With gradient and border off the panel is one flat area of Background.
TQHPanel *MakePlainPanel(const char *Name, TColor Background, QWidget *Parent)
{
    auto *panel = new TQHPanel(Parent);
    panel->setObjectName(QLatin1String(Name));
    panel->Appearance()->SetDrawGradient(false);
    panel->Appearance()->SetDrawBorder(false);
    panel->Appearance()->SetBackgroundColor(Background);
    panel->SetColor(Background);
    return panel;
}

QLineEdit *MakeEdit(const char *Name, const char *Label, QWidget *Parent)
{
    auto *edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    edit->setAccessibleName(QString::fromUtf8(Label));
    // A name or author of any length read from a file survives an edit and a save.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

} // namespace

TPaletteInfoPage::TPaletteInfoPage(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("SheetInfo"));
    pnInfoTopBg = MakePlainPanel("pnInfoTopBg", 14145495, this);
    pnInfoTopBg->setFixedHeight(TopHeight);
    pnMeInfoBg = MakePlainPanel("pnMeInfoBg", 14671839, this);

    edInfoName = MakeEdit("edInfoName", "Palette name:", pnInfoTopBg);
    edInfoAuthor = MakeEdit("edInfoAuthor", "Author:", pnInfoTopBg);
    FNameLabel = new QLabel(QStringLiteral("Palette name:"), pnInfoTopBg);
    FAuthorLabel = new QLabel(QStringLiteral("Author:"), pnInfoTopBg);
    FNameLabel->setBuddy(edInfoName);
    FAuthorLabel->setBuddy(edInfoAuthor);
    auto *topLayout = new QFormLayout(pnInfoTopBg);
    topLayout->setContentsMargins(8, 8, 8, 8);
    topLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    topLayout->addRow(FNameLabel, edInfoName);
    topLayout->addRow(FAuthorLabel, edInfoAuthor);

    FCommentLabel = new QLabel(QStringLiteral("Comment:"), pnMeInfoBg);
    meInfoComment = new QPlainTextEdit(pnMeInfoBg);
    meInfoComment->setObjectName(QStringLiteral("meInfoComment"));
    meInfoComment->setAccessibleName(QStringLiteral("Comment:"));
    meInfoComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    meInfoComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    meInfoComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on, as in the other fields; Ctrl+Tab types a tab.
    meInfoComment->setTabChangesFocus(true);
    // The widget context limits the shortcut to the memo having the focus, so Ctrl+Tab keeps its
    // meaning elsewhere. The inserted tab raises textChanged and so counts as an edit.
    auto *typeTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), meInfoComment, nullptr, nullptr,
                                  Qt::WidgetShortcut);
    connect(typeTab, &QShortcut::activated, meInfoComment,
            [this] { meInfoComment->insertPlainText(QStringLiteral("\t")); });
    FCommentLabel->setBuddy(meInfoComment);
    auto *commentLayout = new QVBoxLayout(pnMeInfoBg);
    commentLayout->setContentsMargins(8, 6, 8, 8);
    commentLayout->setSpacing(3);
    commentLayout->addWidget(FCommentLabel);
    commentLayout->addWidget(meInfoComment, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnInfoTopBg);
    // The stretch of 1 gives all spare height to the comment; the upper panel stays at TopHeight.
    layout->addWidget(pnMeInfoBg, 1);

    // textEdited is not emitted for setText, so the two line edits need no guard against SetInfo.
    connect(edInfoName, &QLineEdit::textEdited, this, &TPaletteInfoPage::Changed);
    connect(edInfoAuthor, &QLineEdit::textEdited, this, &TPaletteInfoPage::Changed);
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires for setPlainText,
    // hence the FSetting check.
    connect(meInfoComment, &QPlainTextEdit::textChanged, this, [this] {
        if (FSetting)
            return;
        FCommentEdited = true;
        emit Changed();
    });
    // Comes last because it touches the fields and all three labels, which must exist by then.
    SetFonts(TPaletteInfoFonts());
}

TPaletteInfoPage::~TPaletteInfoPage() = default;

// The memo keeps its lines apart by a bare LF, whatever was loaded. A comment set as "a", LF, "b"
// is returned unchanged while unedited; after any edit, even one typed back, each LF becomes CR
// LF.
TPaletteInfo TPaletteInfoPage::Info() const
{
    if (!FCommentEdited)
        return {edInfoName->text(), edInfoAuthor->text(), FComment};
    QString comment = meInfoComment->toPlainText();
    comment.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return {edInfoName->text(), edInfoAuthor->text(), comment};
}

// FSetting must be up before setPlainText, or loading would mark the comment as edited and raise
// Changed. FComment holds the original since the memo cannot give back its line breaks.
void TPaletteInfoPage::SetInfo(const TPaletteInfo &Info)
{
    FSetting = true;
    edInfoName->setText(Info.PaletteName);
    edInfoAuthor->setText(Info.Author);
    meInfoComment->setPlainText(Info.Comment);
    FComment = Info.Comment;
    FCommentEdited = false;
    FSetting = false;
}

void TPaletteInfoPage::Clear()
{
    // Going through SetInfo also drops the kept comment and the edited mark, so Info returns empty
    // texts afterwards.
    SetInfo({});
}

void TPaletteInfoPage::SetFonts(const TPaletteInfoFonts &Fonts)
{
    edInfoName->setFont(Fonts.Name);
    edInfoAuthor->setFont(Fonts.Author);
    meInfoComment->setFont(Fonts.Comment);
    for (QLabel *label : {FNameLabel, FAuthorLabel, FCommentLabel})
        label->setFont(Fonts.Labels);
}
