#include "app/PaletteInfoPage.h"

#include "controls/Panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <limits>

namespace {

TQHPanel *MakePlainPanel(const char *Name, TColor Background, QWidget *Parent)
{
    auto *Panel = new TQHPanel(Parent);
    Panel->setObjectName(QLatin1String(Name));
    Panel->Appearance()->SetDrawGradient(false);
    Panel->Appearance()->SetDrawBorder(false);
    Panel->Appearance()->SetBackgroundColor(Background);
    Panel->SetColor(Background);
    return Panel;
}

QLineEdit *MakeEdit(const char *Name, const char *Label, QWidget *Parent)
{
    auto *Edit = new QLineEdit(Parent);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setAccessibleName(QString::fromUtf8(Label));
    // A name or author of any length read from a file survives an edit and a save.
    Edit->setMaxLength(std::numeric_limits<int>::max());
    return Edit;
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
    auto *TopLayout = new QFormLayout(pnInfoTopBg);
    TopLayout->setContentsMargins(8, 8, 8, 8);
    TopLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    TopLayout->addRow(FNameLabel, edInfoName);
    TopLayout->addRow(FAuthorLabel, edInfoAuthor);

    FCommentLabel = new QLabel(QStringLiteral("Comment:"), pnMeInfoBg);
    meInfoComment = new QPlainTextEdit(pnMeInfoBg);
    meInfoComment->setObjectName(QStringLiteral("meInfoComment"));
    meInfoComment->setAccessibleName(QStringLiteral("Comment:"));
    meInfoComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    meInfoComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    meInfoComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FCommentLabel->setBuddy(meInfoComment);
    auto *CommentLayout = new QVBoxLayout(pnMeInfoBg);
    CommentLayout->setContentsMargins(8, 6, 8, 8);
    CommentLayout->setSpacing(3);
    CommentLayout->addWidget(FCommentLabel);
    CommentLayout->addWidget(meInfoComment, 1);

    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(pnInfoTopBg);
    Layout->addWidget(pnMeInfoBg, 1);

    connect(edInfoName, &QLineEdit::textEdited, this, &TPaletteInfoPage::Changed);
    connect(edInfoAuthor, &QLineEdit::textEdited, this, &TPaletteInfoPage::Changed);
    connect(meInfoComment, &QPlainTextEdit::textChanged, this, [this] {
        if (FSetting)
            return;
        FCommentEdited = true;
        emit Changed();
    });
    SetFonts(TPaletteInfoFonts());
}

TPaletteInfoPage::~TPaletteInfoPage() = default;

TPaletteInfo TPaletteInfoPage::Info() const
{
    if (!FCommentEdited)
        return {edInfoName->text(), edInfoAuthor->text(), FComment};
    QString Comment = meInfoComment->toPlainText();
    Comment.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return {edInfoName->text(), edInfoAuthor->text(), Comment};
}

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
    SetInfo({});
}

void TPaletteInfoPage::SetFonts(const TPaletteInfoFonts &Fonts)
{
    edInfoName->setFont(Fonts.Name);
    edInfoAuthor->setFont(Fonts.Author);
    meInfoComment->setFont(Fonts.Comment);
    for (QLabel *Label : {FNameLabel, FAuthorLabel, FCommentLabel})
        Label->setFont(Fonts.Labels);
}
