/*
 * Keeps one row of widgets per template in FRows, together with the parsed template or the reason
 * it failed to parse. Typing runs Reparse, which refreshes that pair and the row's result line,
 * then raises Changed; ShowColor only formats the parsed templates again. Rows are addressed by
 * their place in FRows, so whatever changes the list calls Renumber afterwards. Copying does not
 * touch the clipboard here: Format makes the text and CopyRequested hands it on, inside the guard
 * when one is set.
 */
#include "app/CopyTemplatesPanel.h"

#include "app/AppError.h"
#include "app/UiFonts.h"
#include "color/CopyChoice.h"
#include "controls/BasicSpeedButton.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr QSize ButtonSize(22, 23);
const QKeySequence CopyKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QString Placeholders =
    QStringLiteral("Placeholders in braces, such as {r}, {g}, {b}, {rf:.3f}, {HEX}, {oklch.l:.1%}; "
                   "Ctrl+Shift+C copies the result");
constexpr QRgb ErrorText = 0xB00000;

// The line under a template that shows its result. Its text changes with every colour; held
// without a layout in a box of one line's height, a new text repaints the line and leaves the
// tab's layout alone (a label in a layout asks the whole tab to be laid out again). The box
// fills its own background, so nothing under it is repainted either.
class TResultLine : public QWidget {
public:
    // Takes Label over as its child. The Ignored width keeps a long result from widening the row,
    // and the fixed height comes from a probe label with the same font, so Label's font must be
    // set before.
    TResultLine(QLabel &Label, QWidget *Parent) : QWidget(Parent), FLabel(Label)
    {
        Label.setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAutoFillBackground(true);
        // The height the label asks for one line of text.
        QLabel line(QStringLiteral("0"));
        line.setFont(Label.font());
        setFixedHeight(line.sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        QWidget::resizeEvent(Event);
        FLabel.setGeometry(rect());
    }

private:
    QLabel &FLabel;
};

} // namespace

TCopyTemplatesPanel::TCopyTemplatesPanel(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("pnCopyTemplates"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    FList = new QVBoxLayout;
    FList->setContentsMargins(0, 0, 0, 0);
    FList->setSpacing(6);
    layout->addLayout(FList);
    FAdd = new QPushButton(QStringLiteral("Add Template"), this);
    FAdd->setObjectName(QStringLiteral("btnAddTemplate"));
    FAdd->setAccessibleName(QStringLiteral("Add Template"));
    FAdd->setFont(UiFont(u"Segoe UI", 8));
    connect(FAdd, &QPushButton::clicked, this, [this] { Run([this] { AddTemplate(); }); });
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(FAdd);
    addRow->addStretch(1);
    layout->addLayout(addRow);
}

TCopyTemplatesPanel::~TCopyTemplatesPanel() = default;

// Without a guard the command runs bare, and an exception from it, such as the EAppError of
// Format, goes on to the caller.
void TCopyTemplatesPanel::Run(const std::function<void()> &Command) const
{
    if (FGuard)
        FGuard(Command);
    else
        Command();
}

QStringList TCopyTemplatesPanel::TemplateTexts() const
{
    QStringList texts;
    for (const TRow &row : FRows)
        texts << row.Edit->text();
    return texts;
}

// Deletes the old hosts at once, and their child widgets with them, so it must not be called from
// a signal of a row's own control; RemoveTemplate defers its delete for that case.
void TCopyTemplatesPanel::SetTemplateTexts(const QStringList &Texts)
{
    while (!FRows.isEmpty()) {
        delete FRows.last().Host;
        FRows.removeLast();
    }
    for (const QString &text : Texts)
        AppendRow(text);
    Renumber();
}

void TCopyTemplatesPanel::AppendRow(const QString &Text)
{
    TRow row;
    row.Host = new QWidget(this);
    auto *grid = new QGridLayout(row.Host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    const QFont font = UiFont(u"Segoe UI", 8);

    row.Edit = new QLineEdit(row.Host);
    row.Edit->setFont(font);
    // The limit is set before the text, so a longer stored text is cut to MaxLength here as well.
    row.Edit->setMaxLength(int(TCopyTemplate::MaxLength));
    row.Edit->setText(Text);
    row.Edit->setToolTip(Placeholders);
    row.Edit->setAccessibleDescription(Placeholders);

    row.Copy = new TQHBasicSpeedButton(row.Host);
    row.Copy->setFixedSize(ButtonSize);
    row.Copy->Appearance()->SetShowCaption(false);
    row.Copy->Appearance()->Normal()->SetTransparentBorder(true);
    if (FCopyLook) {
        row.Copy->SetAppearance(*FCopyLook->Appearance());
        row.Copy->SetPngImage(FCopyLook->PngImage());
    }

    row.Remove = new QPushButton(QStringLiteral("Remove"), row.Host);
    row.Remove->setFont(font);

    row.Result = new QLabel(row.Host);
    row.Result->setFont(font);
    row.Result->setTextFormat(Qt::PlainText);
    row.Result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    grid->addWidget(row.Edit, 0, 0);
    grid->addWidget(row.Copy, 0, 1);
    grid->addWidget(row.Remove, 0, 2);
    grid->addWidget(new TResultLine(*row.Result, row.Host), 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    FList->addWidget(row.Host);
    // Shown now rather than by the layout's later call, so its keys work at once.
    row.Host->show();

    // The row finds its own index when it acts: rows before it may have gone.
    QWidget *host = row.Host;
    // Looks the row up by its host widget, which stays the same while indexes shift: once row 0 is
    // removed, the row made third answers 1. The result is -1 when the row has left FRows but its
    // widgets still wait for deletion.
    const auto indexOf = [this, host] {
        for (qsizetype index = 0; index < FRows.size(); ++index)
            if (FRows[index].Host == host)
                return index;
        return qsizetype(-1);
    };
    connect(row.Copy, &TQHBasicSpeedButton::OnClick, this, [this, indexOf] {
        const qsizetype index = indexOf();
        if (index >= 0)
            CopyTemplate(index);
    });
    // WidgetShortcut limits the key to the edit that has the focus, so the same key in every row
    // is not ambiguous.
    auto *copyShortcut = new QShortcut(CopyKey, row.Edit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyShortcut, &QShortcut::activated, this, [this, indexOf] {
        const qsizetype index = indexOf();
        if (index >= 0)
            CopyTemplate(index);
    });
    connect(row.Remove, &QPushButton::clicked, this, [this, indexOf] {
        const qsizetype index = indexOf();
        if (index >= 0)
            Run([this, index] { RemoveTemplate(index); });
    });
    // textEdited comes only from the user's editing, not from setText, so filling rows by code
    // raises no Changed.
    connect(row.Edit, &QLineEdit::textEdited, this, [this, indexOf] {
        const qsizetype index = indexOf();
        if (index < 0)
            return;
        Reparse(FRows[index]);
        emit Changed();
    });

    // The list keeps a copy of row, so Reparse has to work on that copy for Parsed and Error to be
    // stored.
    FRows.append(row);
    Reparse(FRows.last());
}

// Parses the edit's text and brings what depends on it in line: Copy is enabled only for a
// template that parses, and the line turns black for a result or ErrorText for the reason.
void TCopyTemplatesPanel::Reparse(TRow &Row)
{
    Row.Parsed = ParseTemplateText(Row.Edit->text(), Row.Error);
    Row.Copy->setEnabled(Row.Parsed.has_value());
    QPalette palette = Row.Result->palette();
    palette.setColor(QPalette::WindowText, Row.Parsed ? QColor(Qt::black) : QColor(ErrorText));
    Row.Result->setPalette(palette);
    ShowResult(Row);
}

void TCopyTemplatesPanel::ShowResult(TRow &Row) const
{
    const QString text = Row.Parsed ? Row.Parsed->Format(FColor) : Row.Error;
    // An unchanged text skips the repaint, as when a template without placeholders meets a new
    // colour.
    if (Row.Result->text() == text)
        return;
    Row.Result->setText(text);
    // The line is one row wide; a longer text is cut there and shown whole in the tip.
    Row.Result->setToolTip(text);
}

// Derives object and accessible names from the position, counted from 1, so when the first of
// three rows goes, edTemplate2 becomes edTemplate1.
void TCopyTemplatesPanel::Renumber()
{
    for (qsizetype index = 0; index < FRows.size(); ++index) {
        const QString number = QString::number(index + 1);
        TRow &row = FRows[index];
        row.Host->setObjectName(QStringLiteral("pnTemplate") + number);
        row.Edit->setObjectName(QStringLiteral("edTemplate") + number);
        row.Edit->setAccessibleName(QStringLiteral("Template %1:").arg(number));
        row.Copy->setObjectName(QStringLiteral("sbtnCopyTemplate") + number);
        row.Copy->setAccessibleName(QStringLiteral("Copy template %1").arg(number));
        row.Copy->setToolTip(QStringLiteral("Copy template %1").arg(number));
        row.Remove->setObjectName(QStringLiteral("btnRemoveTemplate") + number);
        row.Remove->setAccessibleName(QStringLiteral("Remove template %1").arg(number));
        row.Result->setObjectName(QStringLiteral("lbTemplateResult") + number);
        row.Result->setAccessibleName(QStringLiteral("Template %1 result").arg(number));
    }
    // Tab order down the list: each text, then its "Remove"; "Add Template" last.
    QWidget *previous = nullptr;
    for (const TRow &row : FRows) {
        if (previous)
            setTabOrder(previous, row.Edit);
        setTabOrder(row.Edit, row.Remove);
        previous = row.Remove;
    }
    if (previous)
        setTabOrder(previous, FAdd);
}

QString TCopyTemplatesPanel::Format(qsizetype Index, TColor Color) const
{
    const TRow &row = FRows.at(Index);
    if (!row.Parsed)
        throw EAppError(TemplateCopyError(Index, row.Error));
    return row.Parsed->Format(Color);
}

bool TCopyTemplatesPanel::IsValid(qsizetype Index) const
{
    return FRows.at(Index).Parsed.has_value();
}

void TCopyTemplatesPanel::ShowColor(TColor Color)
{
    FColor = Color;
    for (TRow &row : FRows)
        ShowResult(row);
}

void TCopyTemplatesPanel::AddTemplate()
{
    AppendRow(NewTemplateText);
    Renumber();
    QLineEdit *edit = FRows.last().Edit;
    edit->setFocus();
    edit->selectAll();
    emit Changed();
}

// An index out of range does nothing. The row leaves FRows before the signals go out, so listeners
// already see the shorter list.
void TCopyTemplatesPanel::RemoveTemplate(qsizetype Index)
{
    if (Index < 0 || Index >= FRows.size())
        return;
    // Deleted later: the click that asked for it is still running in the row's button.
    FRows[Index].Host->hide();
    FRows[Index].Host->deleteLater();
    FRows.removeAt(Index);
    Renumber();
    // The focus goes to the row that moved into the gap, or to the new last one: removing index 2
    // of three rows leaves two, and min(2, 1) picks row 1.
    if (!FRows.isEmpty())
        FRows[std::min(Index, FRows.size() - 1)].Edit->setFocus();
    else
        FAdd->setFocus();
    emit Removed(Index);
    emit Changed();
}

void TCopyTemplatesPanel::CopyTemplate(qsizetype Index)
{
    // Format throws for a template that does not parse; inside Run the guard gets the error, and
    // no CopyRequested goes out.
    Run([this, Index] { emit CopyRequested(Format(Index, FColor)); });
}

void TCopyTemplatesPanel::CopyButtonLook(const TQHBasicSpeedButton &Look)
{
    // Only the address is kept, for rows appended later, so Look must live as long as rows can
    // still be added.
    FCopyLook = &Look;
    for (const TRow &row : FRows) {
        row.Copy->SetAppearance(*Look.Appearance());
        row.Copy->SetPngImage(Look.PngImage());
    }
}
