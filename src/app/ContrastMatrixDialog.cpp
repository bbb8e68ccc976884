/*
 * Shows the contrast of every ordered pair of colours in a sortable table and exports the matrix
 * as CSV or HTML. The model owns the matrix and works out each cell on demand from its row number,
 * so no list of pairs is stored. A proxy between model and table sorts by the raw values of
 * SortRole, while the table shows formatted text. Sorting therefore affects the view alone: the
 * exports read the matrix itself.
 */
#include "app/ContrastMatrixDialog.h"

#include "app/SwatchIcon.h"
#include "color/ColorNotations.h"
#include "color/Contrast.h"
#include "storage/FileError.h"
#include "storage/FileIo.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// One row per ordered pair of two different colours.
class TContrastPairsModel : public QAbstractTableModel {
public:
    // The titles in headerData follow this order and have to change with it. The two colour
    // columns come first because data() gives a swatch to columns up to colBackground. ColumnCount
    // stays last, as its value is the number of columns.
    enum TColumn {
        colText,
        colBackground,
        colRatio,
        colAa,
        colAaLarge,
        colAaa,
        colAaaLarge,
        colLc,
        ColumnCount
    };

    explicit TContrastPairsModel(TContrastMatrix Matrix, QObject *Parent)
        : QAbstractTableModel(Parent), FMatrix(std::move(Matrix))
    {
    }

    const TContrastMatrix &Matrix() const { return FMatrix; }

    int rowCount(const QModelIndex &Parent) const override
    {
        // Order matters in a pair, so n colours give n * (n - 1) rows: 5 colours give 20. With
        // fewer than two there are no rows, which also keeps Pair from dividing by zero for a
        // single colour. A valid parent has no children, as the table is flat.
        const qsizetype n = FMatrix.Count();
        return Parent.isValid() || n < 2 ? 0 : int(n * (n - 1));
    }
    int columnCount(const QModelIndex &Parent) const override { return Parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(Section, Orientation, Role);
        static const char *const titles[] = {"Text",     "Background", "Ratio",     "AA",
                                             "AA large", "AAA",        "AAA large", "APCA Lc"};
        return QString::fromLatin1(titles[Section]);
    }

    // The row is mapped to its pair before the role is looked at, so Index has to be a valid cell
    // of this model.
    QVariant data(const QModelIndex &Index, int Role) const override
    {
        const auto [text, background] = Pair(Index.row());
        const double ratio = FMatrix.Ratio(text, background);
        const TContrastMarks marks = ContrastMarksOf(ratio);
        // Shown as a word but sorted as a truth value, which puts "fail" before "pass" in
        // ascending order.
        const auto mark = [Role](bool Passes) -> QVariant {
            return Role == Qt::DisplayRole
                       ? QVariant(Passes ? QStringLiteral("pass") : QStringLiteral("fail"))
                       : QVariant(Passes);
        };
        if (Role == Qt::DecorationRole && Index.column() <= colBackground)
            return SwatchIcon(FMatrix.ColorAt(Index.column() == colText ? text : background).Color, {16, 16},
                              1);
        if (Role != Qt::DisplayRole && Role != SortRole)
            return {};
        switch (Index.column()) {
        case colText:
            return Label(text);
        case colBackground:
            return Label(background);
        case colRatio:
            // Sorting needs the number: as text, "10.5:1" would come before "4.5:1". The Lc column
            // does the same, so that negative values sort below positive ones.
            return Role == SortRole ? QVariant(ratio)
                                    : QVariant(ContrastRatioText(ratio, 2) + QStringLiteral(":1"));
        case colAa:
            return mark(marks.Aa);
        case colAaLarge:
            return mark(marks.AaLarge);
        case colAaa:
            return mark(marks.Aaa);
        case colAaaLarge:
            return mark(marks.AaaLarge);
        case colLc: {
            const double lc = FMatrix.Lc(text, background);
            return Role == SortRole ? QVariant(lc) : QVariant(QString::number(lc, 'f', 1));
        }
        }
        return {};
    }

    static constexpr int SortRole = Qt::UserRole;

private:
    // Row r of a matrix of n colours: text r / (n - 1), the background the r % (n - 1)-th of the others.
    std::pair<qsizetype, qsizetype> Pair(int Row) const
    {
        // Needs at least two colours. With 4 colours, others is 3, and rows 6, 7 and 8 all have
        // text 2. Their remainders 0, 1 and 2 become the backgrounds 0, 1 and 3, because a
        // remainder at or above the text's own index moves up by one. So no colour is paired with
        // itself and none of the others is left out.
        const qsizetype others = FMatrix.Count() - 1;
        const qsizetype text = Row / others;
        qsizetype background = Row % others;
        if (background >= text)
            ++background;
        return {text, background};
    }

    QString Label(qsizetype Index) const
    {
        const TNamedColor &color = FMatrix.ColorAt(Index);
        const QString html = ColorToHtmlStr(color.Color, u"#", false);
        return color.Name.isEmpty() ? html : html + u' ' + color.Name;
    }

    TContrastMatrix FMatrix;
};

TContrastMatrixDialog::TContrastMatrixDialog(TContrastMatrix Matrix, const QString &Title, QWidget *Parent)
    : QDialog(Parent), FTitle(Title)
{
    setObjectName(QStringLiteral("ContrastMatrixDialog"));
    setWindowTitle(QStringLiteral("Contrast matrix"));
    // Matrix is moved from here, so the rest of the constructor has to read it through FModel.
    FModel = new TContrastPairsModel(std::move(Matrix), this);
    auto *proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(FModel);
    proxy->setSortRole(TContrastPairsModel::SortRole);
    FTable = new QTableView(this);
    FTable->setObjectName(QStringLiteral("tvContrastMatrix"));
    FTable->setAccessibleName(QStringLiteral("Contrast matrix"));
    FTable->setModel(proxy);
    FTable->setSortingEnabled(true);
    // Switching sorting on sorts at once by the header's current column. Column -1 then takes the
    // table back to the model's own order, without a sort arrow, until the user clicks a header;
    // it has to follow setSortingEnabled.
    FTable->sortByColumn(-1, Qt::AscendingOrder);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    const qsizetype n = FModel->Matrix().Count();
    auto *summary = new QLabel(
        n < 2 ? QStringLiteral("The palette needs at least two colors for a contrast matrix.")
              : QStringLiteral("%1 colors, %2 pairs of text on background.").arg(n).arg(n * (n - 1)),
        this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *csv = buttons->addButton(QStringLiteral("Export &CSV..."), QDialogButtonBox::ActionRole);
    QPushButton *html = buttons->addButton(QStringLiteral("Export &HTML..."), QDialogButtonBox::ActionRole);
    // Without a pair there is nothing to export, and the summary label tells the user why.
    csv->setEnabled(n >= 2);
    html->setEnabled(n >= 2);
    connect(csv, &QPushButton::clicked, this, [this] { AskAndExport(false); });
    connect(html, &QPushButton::clicked, this, [this] { AskAndExport(true); });
    // The Close button has the reject role, so it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(FTable, 1);
    layout->addWidget(buttons);
    resize(760, 480);
}

TContrastMatrixDialog::~TContrastMatrixDialog() = default;

const TContrastMatrix &TContrastMatrixDialog::Matrix() const
{
    return FModel->Matrix();
}

// A failed write is not handled here: the EFileError goes on to the caller, and AskAndExport shows
// it. ExportHtml works the same way.
void TContrastMatrixDialog::ExportCsv(const QString &FileName) const
{
    WriteFileAtomically(FileName, Matrix().ToCsv().toUtf8());
}

void TContrastMatrixDialog::ExportHtml(const QString &FileName) const
{
    WriteFileAtomically(FileName, Matrix().ToHtml(FTitle).toUtf8());
}

void TContrastMatrixDialog::AskAndExport(bool Html)
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, Html ? QStringLiteral("Export HTML") : QStringLiteral("Export CSV"), QString(),
        Html ? QStringLiteral("HTML pages (*.html)") : QStringLiteral("CSV files (*.csv)"));
    // The file dialog returns an empty name when it is cancelled.
    if (fileName.isEmpty())
        return;
    // This runs from a button's click, and Qt does not support exceptions passing through its
    // signal delivery, so a file error has to be caught here and shown as a message.
    try {
        Html ? ExportHtml(fileName) : ExportCsv(fileName);
    } catch (const EFileError &error) {
        QMessageBox::warning(this, QStringLiteral("Hueset"), error.Message());
    }
}
