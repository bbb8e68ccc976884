/*
 * Exercises the colour box from several sides: its row texts and their parsing, the selected
 * colour, the three side buttons and the bound label, row painting, the popup and the accessible
 * interface. Logic tests use a bare box, while tests of clicks, keys and places use TFixture, a
 * shown window with known geometry and a scripted colour dialog. Painting tests fix palette and
 * font, paint a row into an image and compare pixels with computed places or with text drawn
 * separately. A recurring rule is that the selected colour keeps its full value while rows are
 * matched by its RGB part.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/ColorComboBox.h"
#include "controls/Gradient.h"
#include "controls/WidgetPixels.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

// Needed for the position column in LabelPlaces_data.
Q_DECLARE_METATYPE(TLabelPosition)

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);
// Not among the presets, so selecting it makes the box append a row.
constexpr TColor Navy = RgbToColor(18, 52, 86);
constexpr TColor Red = RgbToColor(255, 0, 0);
// Start value for output parameters. Its high byte is not zero, which no colour parsed from three
// channels has, so a write to the parameter shows up.
constexpr TColor Untouched = 0x12345678;

// Distinct colours for the roles the rows paint with.
const QColor BaseColor(255, 255, 255);
// The five role colours differ from each other, so a single pixel tells which role painted it.
const QColor TextColor(0, 0, 0);
const QColor HighlightColor(0, 0, 128);
const QColor HighlightTextColor(255, 255, 0);
const QColor ButtonColor(160, 160, 160);

// setColor without a group sets the active, inactive and disabled groups alike, so the colours do
// not depend on whether a window has the focus.
QPalette FixedPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Base, BaseColor);
    pal.setColor(QPalette::Text, TextColor);
    pal.setColor(QPalette::Highlight, HighlightColor);
    pal.setColor(QPalette::HighlightedText, HighlightTextColor);
    pal.setColor(QPalette::Button, ButtonColor);
    return pal;
}

// Family and pixel size are fixed so that row text and the separately drawn expected text have the
// same metrics.
QFont FixedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// A shown window holding the box at (100, 50), 263 x 26, with buttons of 28 x 26.
struct TFixture {
    // Declared first so that it exists when the box is created as its child; the window also
    // deletes the box.
    QWidget Window;
    TQHColorComboBox *Combo;
    // The colours the dialog was opened with, in order. Tests use it to see whether the box asked
    // at all and what it offered.
    std::vector<TColor> DialogCalls;
    // Empty stands for a cancelled dialog, which is the state a new fixture starts in.
    std::optional<TColor> DialogAnswer;

    TFixture() : Combo(new TQHColorComboBox(&Window))
    {
        Window.resize(600, 200);
        Combo->SetBounds(100, 50, 263, 26);
        // The buttons start as squares sized by the box's hint, which depends on style and font.
        // With 28 pixels and a spacing of 2 they stand at 365, 395 and 425.
        for (TQHComboButton *b : Buttons())
            b->resize(28, 26);
        // Replaces the real dialog, which would wait for a user. The lambda reads DialogAnswer at
        // call time, so a test can change the answer between two clicks.
        Combo->SetColorDialog([this](TColor Initial, QWidget *) {
            DialogCalls.push_back(Initial);
            return DialogAnswer;
        });
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
    }

    // The order is the order on screen from left to right, and ButtonPlaces relies on it for its
    // lists.
    std::array<TQHComboButton *, 3> Buttons() const
    {
        return {Combo->ButtonChangeColor(), Combo->ButtonCopyColor(), Combo->ButtonPasteColor()};
    }
};

// The main window's configuration of the box.
void ConfigureAsMainWindow(TQHColorComboBox &Combo)
{
    Combo.SetItemHeight(20);
    Combo.SetParam_ColorRectWidth(56);
    Combo.SetParam_ShowRGB(true);
}

// Paints one row without a popup. The magenta ground is not in the fixed palette, so a pixel that
// the row failed to cover does not pass for background.
QImage PaintRow(const TQHColorComboBox &Combo, int Index, bool Focused, int Width = 263)
{
    QImage image(Width, Combo.ItemHeight(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    Combo.DrawItem(p, Index, image.rect(), Focused);
    return image;
}

// The row as it should look from Left on: the background and Text at its place, drawn
// with the box's font.
QImage ExpectedText(const TQHColorComboBox &Combo, const QString &Text, int Left, QColor Back, QColor Fore,
                    int Width = 263)
{
    const int h = Combo.ItemHeight();
    QImage image(Width, h, QImage::Format_RGB32);
    image.fill(Back);
    QPainter p(&image);
    p.setFont(Combo.font());
    const int th = QFontMetrics(Combo.font()).height();
    // Centres the line in the row less one pixel at top and bottom. With a row of 20 and a font
    // height of 14 this is 1 + 9 - 7 = 3.
    const int top = 1 + (h - 2) / 2 - th / 2;
    DrawTextInRect(p, RectLTRB(Left, top, Width, top + th), Text, tfSingleLine, FromQColor(Fore));
    return image;
}

// Columns left of Left are ignored, which lets a row with a swatch be compared with an image that
// has text alone. B must be at least as large as A.
bool SameFrom(const QImage &A, const QImage &B, int Left)
{
    for (int y = 0; y < A.height(); ++y)
        for (int x = Left; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y))
                return false;
    return true;
}

int CountColor(const QImage &Image, const QRect &R, QColor Color)
{
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=. R has to lie
    // within the image.
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            n += Image.pixelColor(x, y) == Color;
    return n;
}

int CountOther(const QImage &Image, const QRect &R, QColor Color)
{
    return R.width() * R.height() - CountColor(Image, R, Color);
}

} // namespace

// The test library runs the private slots as tests and feeds a slot from the one with the same
// name plus _data. It treats init specially and calls it before each test and each data row.
class tst_ColorComboBox : public QObject {
    Q_OBJECT

private slots:
    void init();

    void Construction();
    void SideButtons();
    void GetColorFromStr_data();
    void GetColorFromStr();
    void ColorExistsNeedsTwoRowsAndIgnoresSeparator();
    void SetActiveColor_data();
    void SetActiveColor();
    void ChoosingRows_data();
    void ChoosingRows();
    void CustomRowAsksForColor_data();
    void CustomRowAsksForColor();
    void ChangeButtonRaisesOnChangeAfterCancel();
    void CopyButtonPutsDecimalColor_data();
    void CopyButtonPutsDecimalColor();
    void PasteButtonTakesIntegers_data();
    void PasteButtonTakesIntegers();
    void PasteButtonReportsClipboardWithoutText();
    void ButtonPlaces_data();
    void ButtonPlaces();
    void LabelPlaces_data();
    void LabelPlaces();
    void LabelFollowsBoxAndKeepsItsPlace();
    void LabelCaptionAndAccessibleName();
    void SiblingsFollowParentVisibilityAndState();
    void DestroyedSiblingsAreForgotten();
    void SiblingsDieWithTheBox();

    void RowGeometry();
    void RowTexts_data();
    void RowTexts();
    void PaintsRows_data();
    void PaintsRows();
    void PaintsFocusedRow();
    void PaintsSeparatorHatched();
    void DelegatePaintsTheRows();
    void PopupRowsAreItemHeightHigh();
    void PopupShowsMaxVisibleItemsRows_data();
    void PopupShowsMaxVisibleItemsRows();
    void ScreenReaderReadsTheLabelAndTheShownRow_data();
    void ScreenReaderReadsTheLabelAndTheShownRow();
    void FacePaintsCurrentRow();
    void ParamsChangeThePainting();
};

void tst_ColorComboBox::init()
{
    // The clipboard outlives a single test, so a text left by a copy test could otherwise be
    // picked up by a paste test.
    QGuiApplication::clipboard()->clear();
}

void tst_ColorComboBox::Construction()
{
    TQHColorComboBox combo;
    // The first row asks for a colour, 39 presets follow, and the separator closes the list: 1 +
    // 39 + 1 = 41.
    QCOMPARE(combo.count(), 41);
    QCOMPARE(combo.itemText(0), QString("Custom..."));
    QCOMPARE(combo.itemText(1), QString("Black=0,0,0"));
    QCOMPARE(combo.itemText(14), QString("Orange=255,102,0"));
    QCOMPARE(combo.itemText(39), QString("Plum=153,51,102"));
    QCOMPARE(combo.itemText(40), QString("-"));
    QCOMPARE(combo.currentIndex(), 0);
    // Row 0 is current but carries no colour; the selected colour is a value of its own and starts
    // as black.
    QCOMPARE(combo.Selected(), clBlack);
    QCOMPARE(combo.maxVisibleItems(), 16);
    QCOMPARE(combo.ItemHeight(), 16);
    QCOMPARE(combo.Params(), TColorComboParams());
    QCOMPARE(combo.Param_ColorRectWidth(), 24);
    QCOMPARE(combo.Param_LeftMargin(), 4);
    QCOMPARE(combo.Param_ColorToDescDistance(), 0);
    QCOMPARE(combo.Param_ShowRGB(), false);
    QCOMPARE(combo.BoundLabelPosition(), lpLeft);
    QCOMPARE(combo.BoundLabelSpacing(), 4);
    QCOMPARE(combo.ButtonsSpacing(), 2);
    QVERIFY(combo.BoundLabel());
    QCOMPARE(combo.BoundLabel()->objectName(), QString("SubLabel"));
    QCOMPARE(combo.BoundLabel()->buddy(), &combo);
    // A box without a parent keeps its label and buttons out of sight (no stray windows).
    QVERIFY(!combo.BoundLabel()->isVisible());
    QVERIFY(!combo.ButtonChangeColor()->isVisible());

    // FillItems starts over.
    combo.SetActiveColor(Navy);
    // The unknown colour adds a row, which gives the following refill something to remove.
    QCOMPARE(combo.count(), 42);
    combo.FillItems();
    QCOMPARE(combo.count(), 41);
    QCOMPARE(combo.itemText(40), QString("-"));
}

void tst_ColorComboBox::SideButtons()
{
    TQHColorComboBox combo;
    const struct {
        TQHComboButton *Button;
        const char *Name;
        const char *Caption;
        const char *Hint;
    } expected[] = {
        {combo.ButtonChangeColor(), "BtnChangeColor", "...", "Change color..."},
        {combo.ButtonCopyColor(), "BtnCopyColor", "C", "Copy color"},
        {combo.ButtonPasteColor(), "BtnPasteColor", "P", "Paste color"},
    };
    // The expected side is taken from the box itself, since its hint varies with style and font.
    const int side = combo.sizeHint().height();
    for (const auto &e : expected) {
        QVERIFY(e.Button);
        QCOMPARE(e.Button->objectName(), QString(e.Name));
        QCOMPARE(e.Button->Caption(), QString(e.Caption));
        QCOMPARE(e.Button->toolTip(), QString(e.Hint));
        QCOMPARE(e.Button->accessibleName(), QString(e.Hint));
        // This is the button's own flag, which is set although nothing is on screen while the box
        // has no parent.
        QVERIFY(e.Button->Visible());
        QCOMPARE(e.Button->size(), QSize(side, side));
        QCOMPARE(e.Button->Appearance()->Normal()->BorderColor(),
                 ChangeColorBrightness(clBtnFace, 15, false));
    }
    // A button made alone is named "ComboButton" and two numbers below 10000.
    TQHComboButton alone;
    // The two numbers are not separated, so the pattern can only check that 2 to 8 digits follow
    // the name.
    const QRegularExpression pattern("^ComboButton\\d{1,4}\\d{1,4}$");
    QVERIFY2(pattern.match(alone.objectName()).hasMatch(), qPrintable(alone.objectName()));
}

void tst_ColorComboBox::GetColorFromStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nameSet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("colorSet");
    QTest::addColumn<TColor>("color");
    QTest::newRow("preset") << "Orange=255,102,0" << true << "Orange" << true << Orange;
    QTest::newRow("no name") << "=18,52,86" << true << "" << true << Navy;
    QTest::newRow("trimmed") << " \tRed=255,0,0  " << true << "Red" << true << Red;
    // Without "=" neither output is written, so both start values must still be there.
    QTest::newRow("no =") << "Custom..." << false << "" << false << Untouched;
    QTest::newRow("separator") << "-" << false << "" << false << Untouched;
    // The name is written before the channels are looked at, so it is set even when too few commas
    // make the colour fail.
    QTest::newRow("one comma") << "Name=1,2" << true << "Name" << false << Untouched;
    QTest::newRow("no comma") << "Name=1" << true << "Name" << false << Untouched;
    // The rest is "B=1,2,3". Its first channel, "B=1", is no integer and counts as 0.
    QTest::newRow("first = splits") << "A=B=1,2,3" << true << "A" << true << RgbToColor(0, 2, 3);
    // 256 keeps its low 8 bits, 0; -1 becomes 255; x counts as 0.
    QTest::newRow("low 8 bits, non-integer is 0")
        << "=256,-1,x" << true << "" << true << RgbToColor(0, 255, 0);
    QTest::newRow("leading blanks pass") << "= 18, 52, 86" << true << "" << true << Navy;
    // Only the ends of the whole text are trimmed. "18 " keeps its blank inside and is no integer,
    // so red is 0, while a leading blank is accepted.
    QTest::newRow("trailing blank fails") << "=18 ,52,86" << true << "" << true << RgbToColor(0, 52, 86);
    QTest::newRow("hexadecimal channels") << "=$FF,0x10,X7" << true << "" << true << RgbToColor(255, 16, 7);
    // Splitting stops at the second comma, so blue is "3,4", which is no integer and gives 0.
    QTest::newRow("third comma stays in blue") << "=1,2,3,4" << true << "" << true << RgbToColor(1, 2, 0);
    // Two commas are enough for a colour; each empty channel counts as 0.
    QTest::newRow("empty channels") << "=,," << true << "" << true << clBlack;
}

void tst_ColorComboBox::GetColorFromStr()
{
    QFETCH(QString, text);
    QFETCH(bool, nameSet);
    QFETCH(QString, name);
    QFETCH(bool, colorSet);
    QFETCH(TColor, color);
    // Both outputs start with recognisable values, because the test must tell "not written" from
    // "written as empty or black".
    QString outName = "untouched";
    TColor outColor = Untouched;
    QCOMPARE(TQHColorComboBox::GetColorFromStr(text, outName, outColor), colorSet);
    QCOMPARE(outName, nameSet ? name : QString("untouched"));
    QCOMPARE(outColor, color);
}

void tst_ColorComboBox::ColorExistsNeedsTwoRowsAndIgnoresSeparator()
{
    TQHColorComboBox combo;
    QVERIFY(combo.ColorExists(Orange));
    // The low 24 bits equal those of Orange, and the top byte takes no part in the comparison.
    QVERIFY(combo.ColorExists(TColor(0x7F0066FF)));
    QVERIFY(!combo.ColorExists(Navy));

    // The list is now built up by hand from zero rows to three, to find where the search begins.
    combo.clear();
    QVERIFY(!combo.ColorExists(clBlack));
    combo.addItem("Black=0,0,0");
    QVERIFY(!combo.ColorExists(clBlack)); // one row: row 0 is never looked at
    combo.clear();
    combo.addItems({"Custom...", "-"});
    QVERIFY(!combo.ColorExists(clBlack)); // "-" gives no colour, not black
    combo.addItem("Black=0,0,0");
    QVERIFY(combo.ColorExists(clBlack));
}

void tst_ColorComboBox::SetActiveColor_data()
{
    QTest::addColumn<QList<TColor>>("colors");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("last");
    QTest::newRow("orange selects its preset") << QList<TColor>{Orange} << 41 << 14 << "-";
    QTest::newRow("first preset") << QList<TColor>{clBlack} << 41 << 1 << "-";
    // The new row has an empty name and goes behind the separator, at index 41.
    QTest::newRow("new colour appended") << QList<TColor>{Navy} << 42 << 41 << "=18,52,86";
    // The second Navy finds the row added by the first, so the count stays at 42 although another
    // colour was selected in between.
    QTest::newRow("appended once") << QList<TColor>{Navy, Orange, Navy} << 42 << 41 << "=18,52,86";
    QTest::newRow("two new colours") << QList<TColor>{Navy, RgbToColor(1, 2, 3)} << 43 << 42 << "=1,2,3";
    // The preset row is found by RGB, yet Selected() must return the value with its high byte, as
    // the test compares it with the last colour passed in.
    QTest::newRow("high byte compares on RGB") << QList<TColor>{TColor(0x7F0066FF)} << 41 << 14 << "-";
    // The reference is not resolved to 240,240,240 here: its low bytes read 15,0,0, no preset
    // matches, and a row with those channels is added.
    QTest::newRow("system reference by its low bytes") << QList<TColor>{clBtnFace} << 42 << 41 << "=15,0,0";
}

void tst_ColorComboBox::SetActiveColor()
{
    QFETCH(QList<TColor>, colors);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, last);
    TQHColorComboBox combo;
    QSignalSpy changes(&combo, &TQHColorComboBox::OnChange);
    for (TColor c : colors)
        combo.SetActiveColor(c);
    QCOMPARE(combo.Selected(), colors.last());
    QCOMPARE(combo.count(), count);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.itemText(combo.count() - 1), last);
    // Setting the colour from code is silent; OnChange is kept for actions of the user.
    QCOMPARE(changes.count(), 0);
}

void tst_ColorComboBox::ChoosingRows_data()
{
    QTest::addColumn<TColor>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<TColor>("selected");
    QTest::addColumn<int>("changes");
    QTest::newRow("next preset") << Orange << int(Qt::Key_Down) << 15 << RgbToColor(255, 153, 0) << 1;
    QTest::newRow("previous preset") << Orange << int(Qt::Key_Up) << 13 << Red << 1;
    // The last preset is at 39, so Down lands on the separator at 40. The row moves, but the
    // colour stays and no change is reported.
    QTest::newRow("separator changes nothing")
        << RgbToColor(153, 51, 102) << int(Qt::Key_Down) << 40 << RgbToColor(153, 51, 102) << 0;
    QTest::newRow("added row after separator") << Navy << int(Qt::Key_Up) << 40 << Navy << 0;
}

void tst_ColorComboBox::ChoosingRows()
{
    QFETCH(TColor, start);
    QFETCH(int, key);
    QFETCH(int, index);
    QFETCH(TColor, selected);
    QFETCH(int, changes);
    TFixture f;
    f.Combo->SetActiveColor(start);
    const int count = f.Combo->count();
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    // A key press takes the path of a user's choice, unlike setCurrentIndex, which leaves the
    // selected colour as it was.
    QTest::keyClick(f.Combo, Qt::Key(key));
    QCOMPARE(f.Combo->currentIndex(), index);
    QCOMPARE(f.Combo->Selected(), selected);
    QCOMPARE(spy.count(), changes);
    // Stepping through rows must neither add one nor open the dialog.
    QCOMPARE(f.Combo->count(), count);
    QVERIFY(f.DialogCalls.empty());
}

void tst_ColorComboBox::CustomRowAsksForColor_data()
{
    QTest::addColumn<TColor>("start");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("index");
    QTest::addColumn<TColor>("selected");
    QTest::addColumn<int>("count");
    QTest::newRow("cancel returns to the preset") << clBlack << false << 1 << clBlack << 41;
    // The box goes back to the row of the selected colour, 41, and not to row 1, from which the
    // key was pressed.
    QTest::newRow("cancel returns to an added row") << Navy << false << 41 << Navy << 42;
    // Row 14 is found by RGB, while the colour itself comes back with its high byte intact.
    QTest::newRow("cancel keeps bits 24-31") << TColor(0x7F0066FF) << false << 14 << TColor(0x7F0066FF) << 41;
    QTest::newRow("confirm selects a preset") << clBlack << true << 13 << Red << 41;
}

void tst_ColorComboBox::CustomRowAsksForColor()
{
    QFETCH(TColor, start);
    QFETCH(bool, confirm);
    QFETCH(int, index);
    QFETCH(TColor, selected);
    QFETCH(int, count);
    TFixture f;
    f.Combo->SetActiveColor(start);
    if (confirm)
        f.DialogAnswer = Red;
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    // Puts the box one row below "Custom..." so that a single Up reaches it. The selected colour
    // does not follow: the dialog is still offered the start colour.
    f.Combo->setCurrentIndex(1);
    QTest::keyClick(f.Combo, Qt::Key_Up); // the user chooses "Custom..."
    QCOMPARE(f.DialogCalls, std::vector<TColor>{start});
    QCOMPARE(f.Combo->currentIndex(), index);
    QCOMPARE(f.Combo->Selected(), selected);
    QCOMPARE(f.Combo->count(), count);
    // Exactly one report in the cancelled cases as well, where the colour is unchanged.
    QCOMPARE(spy.count(), 1);
}

void tst_ColorComboBox::ChangeButtonRaisesOnChangeAfterCancel()
{
    TFixture f;
    f.Combo->SetActiveColor(Orange);
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    // The answer is still empty, so this click is a cancel: colour and row stay, but OnChange is
    // raised all the same.
    QTest::mouseClick(f.Combo->ButtonChangeColor(), Qt::LeftButton);
    QCOMPARE(f.DialogCalls, std::vector<TColor>{Orange});
    QCOMPARE(f.Combo->Selected(), Orange);
    QCOMPARE(f.Combo->currentIndex(), 14);
    QCOMPARE(spy.count(), 1);

    // The second click confirms a colour that is no preset, so a row is added at 41 and the count
    // of reports goes to 2.
    f.DialogAnswer = Navy;
    QTest::mouseClick(f.Combo->ButtonChangeColor(), Qt::LeftButton);
    QCOMPARE(f.Combo->Selected(), Navy);
    QCOMPARE(f.Combo->currentIndex(), 41);
    QCOMPARE(spy.count(), 2);
}

void tst_ColorComboBox::CopyButtonPutsDecimalColor_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("text");
    // Red is the low byte: 102 * 256 + 255 = 26367.
    QTest::newRow("orange") << Orange << "26367";
    QTest::newRow("navy") << Navy << "5649426";
    // Copying resolves the reference to 240,240,240, or 0xF0F0F0, although its row in the list
    // holds 15,0,0.
    QTest::newRow("system colour resolved") << clBtnFace << "15790320";
}

void tst_ColorComboBox::CopyButtonPutsDecimalColor()
{
    QFETCH(TColor, color);
    QFETCH(QString, text);
    TFixture f;
    f.Combo->SetActiveColor(color);
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    QTest::mouseClick(f.Combo->ButtonCopyColor(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Copying only reads the colour, so no change may be reported.
    QCOMPARE(spy.count(), 0);
}

void tst_ColorComboBox::PasteButtonTakesIntegers_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<TColor>("selected");
    QTest::addColumn<int>("index");
    // The value 255 fills just the low byte, which is red, and red is the preset at row 13.
    QTest::newRow("$FF is red") << "$FF" << true << Red << 13;
    QTest::newRow("#FF0000 is no integer") << "#FF0000" << false << Orange << 14;
    QTest::newRow("decimal") << "255" << true << Red << 13;
    // Leading blanks are accepted and a trailing one is not, the same rule as for the channels in
    // GetColorFromStr.
    QTest::newRow("leading blanks") << "  5649426" << true << Navy << 41;
    QTest::newRow("trailing blank") << "255 " << false << Orange << 14;
    // In -1 the low 24 bits are all ones, which matches white at row 9, but the selected value
    // stays -1.
    QTest::newRow("-1 selects white by its RGB") << "-1" << true << TColor(-1) << 9;
    QTest::newRow("RGB text") << "255,0,0" << false << Orange << 14;
    QTest::newRow("empty") << "" << false << Orange << 14;
    QTest::newRow("control characters") << QString::fromUtf16(u"\u0001\u0002") << false << Orange << 14;
    // A hundred thousand digits go far beyond an integer's range, so the text must be rejected and
    // not wrapped to some colour.
    QTest::newRow("long text") << QString(100000, u'7') << false << Orange << 14;
}

void tst_ColorComboBox::PasteButtonTakesIntegers()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, taken);
    QFETCH(TColor, selected);
    QFETCH(int, index);
    TFixture f;
    // Orange is the known start; a rejected text must leave both it and its row 14 in place.
    f.Combo->SetActiveColor(Orange);
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    QSignalSpy rejected(f.Combo, &TQHColorComboBox::PasteRejected);
    QTest::mouseClick(f.Combo->ButtonPasteColor(), Qt::LeftButton);
    QCOMPARE(f.Combo->Selected(), selected);
    QCOMPARE(f.Combo->currentIndex(), index);
    QCOMPARE(spy.count(), taken ? 1 : 0);
    // A text it cannot use is reported, as it stands.
    QCOMPARE(rejected.count(), taken ? 0 : 1);
    // The signal carries the clipboard text unchanged, including blanks and control characters.
    if (!taken)
        QCOMPARE(rejected.front().front().toString(), clipboard);
}

void tst_ColorComboBox::PasteButtonReportsClipboardWithoutText()
{
    TFixture f;
    f.Combo->SetActiveColor(Orange);
    QSignalSpy spy(f.Combo, &TQHColorComboBox::OnChange);
    QSignalSpy rejected(f.Combo, &TQHColorComboBox::PasteRejected);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // An image on the clipboard offers no text. It must be reported like an empty clipboard, with
    // an empty string, and not pass unnoticed.
    QGuiApplication::clipboard()->setImage(image);
    f.Combo->ButtonPasteColor()->Click();
    QGuiApplication::clipboard()->clear();
    f.Combo->ButtonPasteColor()->Click();
    QCOMPARE(f.Combo->Selected(), Orange);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(rejected.at(0).front().toString(), QString());
    QCOMPARE(rejected.at(1).front().toString(), QString());
}

void tst_ColorComboBox::ButtonPlaces_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QList<bool>>("visible");
    QTest::addColumn<QList<int>>("lefts"); // of the change, copy and paste buttons
    // The box ends at 100 + 263 = 363. The first button follows after the spacing at 365, and each
    // next one after 28 + 2 more.
    QTest::newRow("all") << QRect(100, 50, 263, 26) << 2 << QList<bool>{true, true, true}
                         << QList<int>{365, 395, 425};
    // A hidden button takes up neither its width nor its spacing, so copy moves to 365 and paste
    // to 395. The entry of a hidden button is a filler that is not checked.
    QTest::newRow("change hidden") << QRect(100, 50, 263, 26) << 2 << QList<bool>{false, true, true}
                                   << QList<int>{365, 365, 395};
    QTest::newRow("copy hidden") << QRect(100, 50, 263, 26) << 2 << QList<bool>{true, false, true}
                                 << QList<int>{365, 395, 395};
    QTest::newRow("change and copy hidden")
        << QRect(100, 50, 263, 26) << 2 << QList<bool>{false, false, true} << QList<int>{365, 365, 365};
    // The main window: box at 49, 8, 263 x 26, spacing 1, buttons at 313, 342 and 371.
    QTest::newRow("main window") << QRect(49, 8, 263, 26) << 1 << QList<bool>{true, true, true}
                                 << QList<int>{313, 342, 371};
}

void tst_ColorComboBox::ButtonPlaces()
{
    QFETCH(QRect, box);
    QFETCH(int, spacing);
    QFETCH(QList<bool>, visible);
    QFETCH(QList<int>, lefts);
    TFixture f;
    f.Combo->SetButtonsSpacing(spacing);
    f.Combo->setGeometry(box);
    const auto buttons = f.Buttons();
    // Set after the geometry, so the row has to close up when a flag changes and not just when the
    // box moves.
    for (int i = 0; i < 3; ++i)
        buttons[i]->SetVisible(visible[i]);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(buttons[i]->isVisible(), visible[i]);
        if (visible[i])
            QCOMPARE(buttons[i]->geometry(), QRect(lefts[i], box.y(), 28, 26));
    }
    // Showing them all again puts them back in a row.
    for (TQHComboButton *b : buttons)
        b->SetVisible(true);
    // RightOf is the first column after the box, 363 for a box at 100. QRect::right() would be one
    // less.
    QCOMPARE(buttons[0]->x(), RightOf(box) + spacing);
    QCOMPARE(buttons[1]->x(), RightOf(box) + 28 + 2 * spacing);
    QCOMPARE(buttons[2]->x(), RightOf(box) + 2 * 28 + 3 * spacing);
}

void tst_ColorComboBox::LabelPlaces_data()
{
    QTest::addColumn<TLabelPosition>("position");
    QTest::addColumn<QPoint>("place");
    // The box is at 100, 50, 263 x 26, the label 40 x 13, the spacing 4.
    QTest::newRow("left: top 6 below the box's") << lpLeft << QPoint(56, 56);
    // The box's right edge 363 plus the spacing 4. The top is 50 + (26 - 13) / 2 = 56, with the
    // half pixel cut off.
    QTest::newRow("right") << lpRight << QPoint(367, 56);
    // 50 - 4 - 13 = 33, with the left edges lined up.
    QTest::newRow("above") << lpAbove << QPoint(100, 33);
    // 50 + 26 + 4 = 80.
    QTest::newRow("below") << lpBelow << QPoint(100, 80);
    // A value outside the enum falls back to the origin of the parent.
    QTest::newRow("unknown position") << TLabelPosition(7) << QPoint(0, 0);
}

void tst_ColorComboBox::LabelPlaces()
{
    QFETCH(TLabelPosition, position);
    QFETCH(QPoint, place);
    TFixture f;
    // Fixes the size so that the expected places do not depend on the font's metrics.
    f.Combo->BoundLabel()->resize(40, 13);
    f.Combo->SetBoundLabelPosition(position);
    QCOMPARE(f.Combo->BoundLabel()->pos(), place);
    QCOMPARE(f.Combo->BoundLabel()->size(), QSize(40, 13));
}

void tst_ColorComboBox::LabelFollowsBoxAndKeepsItsPlace()
{
    TFixture f;
    TQHComboBoundLabel *label = f.Combo->BoundLabel();
    label->resize(40, 13);
    QCOMPARE(label->pos(), QPoint(56, 56));
    // The move is undone at once: position and spacing alone decide where the label stands.
    label->move(0, 0); // its place is not the caller's to set
    QCOMPARE(label->pos(), QPoint(56, 56));
    label->resize(50, 13); // a new width keeps it beside the box
    // The right edge stays at 96, so the wider label starts at 100 - 4 - 50 = 46.
    QCOMPARE(label->pos(), QPoint(46, 56));
    f.Combo->SetBoundLabelSpacing(10);
    QCOMPARE(label->pos(), QPoint(40, 56));
    // Label and buttons are placed again with the box: 200 - 10 - 50 = 140 for the label and 200 +
    // 263 + 2 = 465 for the first button.
    f.Combo->move(200, 100);
    QCOMPARE(label->pos(), QPoint(140, 106));
    QCOMPARE(f.Combo->ButtonChangeColor()->pos(), QPoint(465, 100));
    f.Combo->SetBounds(10, 120, 100, 40);
    // The place is not clamped to the window: 10 - 10 - 50 = -50. The higher box shifts the label
    // down by (40 - 13) / 2 = 13.
    QCOMPARE(label->pos(), QPoint(-50, 133));
    QCOMPARE(f.Combo->ButtonChangeColor()->pos(), QPoint(112, 120));
}

void tst_ColorComboBox::LabelCaptionAndAccessibleName()
{
    TFixture f;
    TQHComboBoundLabel *label = f.Combo->BoundLabel();
    // The first caption is the box's name.
    f.Combo->setObjectName("cbColors");
    QCOMPARE(label->Caption(), QString("cbColors"));
    // A caption set by hand does three things: it names the box for accessibility, fits the label
    // to its text and places it again.
    label->SetCaption("Color:");
    QCOMPARE(label->Caption(), QString("Color:"));
    QCOMPARE(f.Combo->accessibleName(), QString("Color:"));
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->x(), 100 - 4 - label->width());
    f.Combo->setObjectName("cbOther"); // a caption of its own stays
    QCOMPARE(label->Caption(), QString("Color:"));
    // The accelerator mark belongs to the caption only; the accessible name is given without it.
    label->SetCaption("&Colour:");
    QCOMPARE(f.Combo->accessibleName(), QString("Colour:"));
    // A larger font resizes the label and places it again.
    const int width = label->width();
    QFont big = label->font();
    big.setPixelSize(30);
    label->setFont(big);
    QVERIFY(label->width() > width);
    QCOMPARE(label->x(), 100 - 4 - label->width());
}

void tst_ColorComboBox::SiblingsFollowParentVisibilityAndState()
{
    QWidget window;
    window.resize(600, 200);
    // Created without a parent on purpose, to see the label and buttons move into the window
    // together with the box.
    auto *combo = new TQHColorComboBox;
    combo->SetBounds(100, 50, 263, 26);
    TQHComboBoundLabel *label = combo->BoundLabel();
    const auto buttons = {combo->ButtonChangeColor(), combo->ButtonCopyColor(), combo->ButtonPasteColor()};
    // The label is a sibling of the box and not its child, so it has no parent as long as the box
    // has none.
    QCOMPARE(label->parentWidget(), nullptr);
    combo->setParent(&window);
    QCOMPARE(label->parentWidget(), &window);
    for (TQHComboButton *b : buttons)
        QCOMPARE(b->parentWidget(), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->isVisible());
    for (TQHComboButton *b : buttons)
        QVERIFY(b->isVisible());
    QCOMPARE(combo->ButtonChangeColor()->pos(), QPoint(365, 50));

    // Hidden through its own flag before the box is hidden and shown, to prove that showing the
    // box does not override it.
    combo->ButtonCopyColor()->SetVisible(false);
    combo->hide();
    QVERIFY(!label->isVisible());
    for (TQHComboButton *b : buttons)
        QVERIFY(!b->isVisible());
    combo->show();
    QVERIFY(label->isVisible());
    QVERIFY(combo->ButtonChangeColor()->isVisible());
    QVERIFY(!combo->ButtonCopyColor()->isVisible()); // its own flag still says hidden
    QVERIFY(combo->ButtonPasteColor()->isVisible());

    // The enabled state and the layout direction are not inherited between siblings, so the box
    // has to pass them on.
    combo->setEnabled(false);
    QVERIFY(!label->isEnabled());
    for (TQHComboButton *b : buttons)
        QVERIFY(!b->isEnabled());
    combo->setEnabled(true);
    QVERIFY(label->isEnabled());
    for (TQHComboButton *b : buttons)
        QVERIFY(b->isEnabled());

    combo->setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(label->layoutDirection(), Qt::RightToLeft);
    for (TQHComboButton *b : buttons)
        QCOMPARE(b->layoutDirection(), Qt::RightToLeft);

    QWidget other;
    // Moving to a second parent takes the whole group along; a sibling left behind would stay in
    // the old window.
    combo->setParent(&other);
    QCOMPARE(label->parentWidget(), &other);
    for (TQHComboButton *b : buttons)
        QCOMPARE(b->parentWidget(), &other);
}

void tst_ColorComboBox::DestroyedSiblingsAreForgotten()
{
    TFixture f;
    // Siblings can be deleted by others. The box must then return null for them, and the calls
    // below must pass over the gaps.
    delete f.Combo->BoundLabel();
    delete f.Combo->ButtonCopyColor();
    QCOMPARE(f.Combo->BoundLabel(), nullptr);
    QCOMPARE(f.Combo->ButtonCopyColor(), nullptr);
    f.Combo->SetBounds(10, 10, 200, 26);
    f.Combo->SetBoundLabelPosition(lpAbove);
    f.Combo->hide();
    f.Combo->show();
    // Box 10 + 200 + 2 = 212, then the change button's 28 and the spacing 2. The deleted copy
    // button takes no place, like a hidden one.
    QCOMPARE(f.Combo->ButtonPasteColor()->x(), 212 + 28 + 2);
}

void tst_ColorComboBox::SiblingsDieWithTheBox()
{
    QWidget window;
    auto *combo = new TQHColorComboBox(&window);
    // QPointer turns null when its object is destroyed, so it can be asked safely after the
    // delete.
    QPointer<QWidget> label = combo->BoundLabel();
    QPointer<QWidget> paste = combo->ButtonPasteColor();
    // The siblings belong to the window, so Qt would not delete them along with the box; the box
    // has to do it itself.
    delete combo;
    QVERIFY(label.isNull());
    QVERIFY(paste.isNull());
    // And when the parent deletes its children, whichever goes first.
    auto *parent = new QWidget;
    label = (new TQHColorComboBox(parent))->BoundLabel();
    paste = (new TQHColorComboBox(parent))->ButtonPasteColor();
    // Here boxes and siblings are children of the same parent and are destroyed one by one.
    // Whichever goes first, nothing may be deleted twice.
    delete parent;
    QVERIFY(label.isNull());
    QVERIFY(paste.isNull());
}

void tst_ColorComboBox::RowGeometry()
{
    TQHColorComboBox combo;
    const QRect row(0, 0, 263, 20);
    // The left margin moves just the left edge; the right edge is the row's left plus the
    // rectangle width, 24. One pixel stays free above and below.
    QCOMPARE(combo.ItemSwatchRect(row), RectLTRB(4, 1, 24, 19));
    // Swatch end 24 plus margin 4 plus distance 0.
    QCOMPARE(combo.ItemTextLeft(14, row), 28);
    // A row without a colour has no swatch, and its text starts a fixed 6 pixels from the row's
    // left.
    QCOMPARE(combo.ItemTextLeft(0, row), 6);
    ConfigureAsMainWindow(combo);
    // The main window's row: swatch from x = 4 to x = 56, text at x = 60.
    QCOMPARE(combo.ItemSwatchRect(row), RectLTRB(4, 1, 56, 19));
    QCOMPARE(combo.ItemTextLeft(14, row), 60);
    combo.SetParam_ColorToDescDistance(5);
    combo.SetParam_LeftMargin(2);
    QCOMPARE(combo.ItemSwatchRect(QRect(10, 40, 263, 20)), RectLTRB(12, 41, 66, 59));
    // 10 + 56 = 66 is the swatch's end; margin 2 and distance 5 bring the text to 73.
    QCOMPARE(combo.ItemTextLeft(14, QRect(10, 40, 263, 20)), 73);
    // 10 + 6: neither margin nor distance changes the place of this text.
    QCOMPARE(combo.ItemTextLeft(0, QRect(10, 40, 263, 20)), 16);
}

void tst_ColorComboBox::RowTexts_data()
{
    QTest::addColumn<bool>("showRgb");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // Channels are padded to three digits, so the numbers have equal length from row to row.
    QTest::newRow("preset with RGB") << true << 14 << "255,102,000 - Orange";
    QTest::newRow("preset") << false << 14 << "Orange";
    QTest::newRow("added with RGB") << true << 41 << "018,052,086";
    // A row without a name shows its numbers even when RGB is off, as it would otherwise be blank.
    QTest::newRow("added") << false << 41 << "018,052,086";
    QTest::newRow("custom") << true << 0 << "Custom...";
    QTest::newRow("separator") << true << 40 << "";
}

void tst_ColorComboBox::RowTexts()
{
    QFETCH(bool, showRgb);
    QFETCH(int, row);
    QFETCH(QString, text);
    TQHColorComboBox combo;
    // Adds row 41, which the two "added" cases look at.
    combo.SetActiveColor(Navy);
    combo.SetParam_ShowRGB(showRgb);
    QCOMPARE(combo.ItemDisplayText(row), text);
}

void tst_ColorComboBox::PaintsRows_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textLeft");
    QTest::addColumn<TColor>("swatch"); // clNone: no swatch
    QTest::newRow("main window, preset") << true << 14 << "255,102,000 - Orange" << 60 << Orange;
    QTest::newRow("main window, added") << true << 41 << "018,052,086" << 60 << Navy;
    QTest::newRow("main window, custom") << true << 0 << "Custom..." << 6 << clNone;
    QTest::newRow("defaults, preset") << false << 14 << "Orange" << 28 << Orange;
    QTest::newRow("defaults, added") << false << 41 << "018,052,086" << 28 << Navy;
    // White on the white background: here the frame alone sets the swatch off.
    QTest::newRow("defaults, white preset") << false << 9 << "White" << 28 << clWhite;
}

void tst_ColorComboBox::PaintsRows()
{
    QFETCH(bool, mainWindow);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, textLeft);
    QFETCH(TColor, swatch);
    TQHColorComboBox combo;
    combo.setPalette(FixedPalette());
    combo.setFont(FixedFont());
    combo.SetActiveColor(Navy);
    if (mainWindow)
        ConfigureAsMainWindow(combo);
    const QImage image = PaintRow(combo, row, false);
    const int h = combo.ItemHeight();
    // The end of the swatch is exclusive, so its last column is one less.
    const int swatchRight = mainWindow ? 56 : 24;
    QCOMPARE(image.height(), h);
    // Background left of the swatch and between swatch and text.
    for (int y = 0; y < h; ++y) {
        QCOMPARE(image.pixelColor(0, y), BaseColor);
        QCOMPARE(image.pixelColor(3, y), BaseColor);
    }
    if (swatch != clNone) {
        // The frame is a mix of the swatch colour and gray, so it differs from the fill even for
        // white.
        const TColor frame = AvgColor(swatch, clGray);
        QCOMPARE(PixelAt(image, 4, 1), frame);
        QCOMPARE(PixelAt(image, swatchRight - 1, h - 2), frame);
        QCOMPARE(PixelAt(image, 4, h / 2), frame);
        // One pixel in from each side the fill begins, which shows that the frame is one pixel
        // thick.
        QCOMPARE(PixelAt(image, 5, 2), swatch);
        QCOMPARE(PixelAt(image, swatchRight - 2, h - 3), swatch);
        QCOMPARE(PixelAt(image, 10, h / 2), swatch);
        QCOMPARE(image.pixelColor(10, 0), BaseColor);
        QCOMPARE(image.pixelColor(10, h - 1), BaseColor);
        QCOMPARE(image.pixelColor(swatchRight, h / 2), BaseColor);
    } else {
        // No swatch here: the six columns before the text must be plain background.
        QCOMPARE(CountColor(image, QRect(0, 0, 6, h), BaseColor), 6 * h);
    }
    // The text, from its left edge on, exactly as drawn alone at its place.
    const QImage expected = ExpectedText(combo, text, textLeft, BaseColor, TextColor);
    // With a swatch, its columns are left out because the expected image has text alone; without
    // one, the whole row has to match.
    QVERIFY(SameFrom(image, expected, swatch != clNone ? swatchRight : 0));
    // Guards the comparison above, which two blank images would pass as well.
    QVERIFY(CountOther(image, QRect(textLeft, 0, 263 - textLeft, h), BaseColor) > 10);
}

void tst_ColorComboBox::PaintsFocusedRow()
{
    TQHColorComboBox combo;
    combo.setPalette(FixedPalette());
    combo.setFont(FixedFont());
    ConfigureAsMainWindow(combo);
    const QImage image = PaintRow(combo, 14, true);
    // Column 1 is left of the swatch and 57 lies between swatch and text; both take the highlight,
    // while the swatch keeps its own colour.
    QCOMPARE(image.pixelColor(1, 10), HighlightColor);
    QCOMPARE(image.pixelColor(57, 10), HighlightColor);
    QCOMPARE(PixelAt(image, 10, 10), Orange);
    QVERIFY(SameFrom(
        image, ExpectedText(combo, "255,102,000 - Orange", 60, HighlightColor, HighlightTextColor), 56));
}

void tst_ColorComboBox::PaintsSeparatorHatched()
{
    TQHColorComboBox combo;
    combo.setPalette(FixedPalette());
    ConfigureAsMainWindow(combo);
    // The separator looks the same with and without focus, so both passes run the same checks.
    for (bool focused : {false, true}) {
        const QImage image = PaintRow(combo, 40, focused);
        const QRect all = image.rect();
        const int hatch = CountColor(image, all, ButtonColor);
        const int base = CountColor(image, all, BaseColor);
        // If two colours account for each pixel of the row, there is no room for a third one.
        QCOMPARE(hatch + base, all.width() * all.height()); // no highlight, no text
        QVERIFY(hatch > all.width() * 2);                   // the outline and the cross lines
        QVERIFY(base > all.width() * all.height() / 3);
        for (int x = 0; x < all.width(); ++x) {
            QCOMPARE(image.pixelColor(x, 0), ButtonColor);
            QCOMPARE(image.pixelColor(x, all.height() - 1), ButtonColor);
        }
    }
}

void tst_ColorComboBox::DelegatePaintsTheRows()
{
    TQHColorComboBox combo;
    combo.setPalette(FixedPalette());
    combo.setFont(FixedFont());
    ConfigureAsMainWindow(combo);
    combo.SetActiveColor(Navy);
    QAbstractItemDelegate *delegate = combo.view()->itemDelegate();
    // One row of each kind: the custom row, a preset, the separator and an added colour.
    for (int row : {0, 14, 40, 41}) {
        for (bool selected : {false, true}) {
            // The option carries neither the box's palette nor its font, so the delegate has to
            // take both from the box to match.
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 263, 20);
            option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
            QImage image(263, 20, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            QPainter p(&image);
            delegate->paint(&p, option, combo.model()->index(row, 0));
            p.end();
            // The popup path and DrawItem must agree in every pixel; the selected state
            // corresponds to DrawItem's Focused.
            QCOMPARE(image, PaintRow(combo, row, selected));
        }
        // Even an empty option yields the box's item height.
        QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), combo.model()->index(row, 0)).height(), 20);
    }
}

void tst_ColorComboBox::PopupRowsAreItemHeightHigh()
{
    TFixture f;
    f.Combo->setPalette(FixedPalette());
    ConfigureAsMainWindow(*f.Combo);
    f.Combo->SetActiveColor(Orange);
    f.Combo->showPopup();
    QAbstractItemView *view = f.Combo->view();
    // The window system may show the popup a little later, so the test waits for it instead of
    // checking once.
    QTRY_VERIFY(view->isVisible());
    const QModelIndex orange = f.Combo->model()->index(14, 0);
    // visualRect is given in viewport coordinates and is usable for the grab below only when the
    // row is scrolled into view.
    view->scrollTo(orange);
    const QRect rect = view->visualRect(orange);
    QCOMPARE(rect.height(), 20);
    const QImage image = view->viewport()->grab().toImage();
    QCOMPARE(PixelAt(image, rect.x() + 10, rect.center().y()), Orange);
    // The swatch's top left corner, 4 and 1 pixels into the row, has the frame colour, as in
    // PaintsRows.
    QCOMPARE(PixelAt(image, rect.x() + 4, rect.y() + 1), AvgColor(Orange, clGray));
    f.Combo->hidePopup();
}

void tst_ColorComboBox::PopupShowsMaxVisibleItemsRows_data()
{
    QTest::addColumn<int>("Rows");
    QTest::addColumn<int>("Shown");
    QTest::newRow("24 of 41") << 24 << 24;
    QTest::newRow("5 of 41") << 5 << 5;
    QTest::newRow("30 of 41") << 30 << 30;
}

void tst_ColorComboBox::PopupShowsMaxVisibleItemsRows()
{
    QFETCH(int, Rows);
    QFETCH(int, Shown);
    TFixture f;
    // There have to be more rows than are shown, or the check for a scroll range further down
    // would mean nothing.
    QVERIFY(f.Combo->count() > Shown);
    ConfigureAsMainWindow(*f.Combo);
    f.Combo->setMaxVisibleItems(Rows);
    f.Combo->SetActiveColor(Orange);
    f.Combo->showPopup();
    QAbstractItemView *view = f.Combo->view();
    QTRY_VERIFY(view->isVisible());
    // The list below the box, as high as the rows it is to show; the others scroll.
    QCOMPARE(view->viewport()->height(), Shown * f.Combo->ItemHeight());
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    // The list may overlap the box's lower edge by one pixel, but it must not cover the box or
    // open above it.
    QVERIFY(view->window()->geometry().top() >= f.Combo->mapToGlobal(QPoint(0, f.Combo->height())).y() - 1);
    f.Combo->hidePopup();
}

void tst_ColorComboBox::ScreenReaderReadsTheLabelAndTheShownRow_data()
{
    QTest::addColumn<TColor>("Color");
    QTest::addColumn<bool>("ShowRGB");
    QTest::addColumn<QString>("Value");
    QTest::newRow("preset with RGB") << RgbToColor(51, 51, 51) << true << "051,051,051 - Gray 80%";
    QTest::newRow("preset without RGB") << Orange << false << "Orange";
    // Without a name the numbers are read out, just as the row is painted.
    QTest::newRow("colour without a name") << Navy << true << "018,052,086";
}

void tst_ColorComboBox::ScreenReaderReadsTheLabelAndTheShownRow()
{
    QFETCH(TColor, Color);
    QFETCH(bool, ShowRGB);
    QFETCH(QString, Value);
    TFixture f;
    f.Combo->BoundLabel()->SetCaption("Color:");
    f.Combo->SetParam_ShowRGB(ShowRGB);
    f.Combo->SetActiveColor(Color);
    // Asks for the interface the way assistive software gets it, through the library's lookup and
    // not through the box.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.Combo);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    // Not the stored row ("Gray 80%=51,51,51"): what the box shows, under its label's name.
    QCOMPARE(iface->text(QAccessible::Name), QString("Color:"));
    QCOMPARE(iface->text(QAccessible::Value), Value);
    QVERIFY(iface->state().expandable);
    QVERIFY(!iface->state().expanded);
    // The list of rows is its child, each row read as it is shown; a screen reader can open it.
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface *list = iface->child(0);
    QCOMPARE(list->object(), f.Combo->view());
    QCOMPARE(list->childCount(), f.Combo->count());
    QCOMPARE(list->child(f.Combo->currentIndex())->text(QAccessible::Name), Value);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QString("Custom..."));
    // A row added later, and a change of the shown texts, are followed.
    f.Combo->AddColor("Sky", RgbToColor(135, 206, 235));
    QCOMPARE(list->child(f.Combo->count() - 1)->text(QAccessible::Name),
             ShowRGB ? QString("135,206,235 - Sky") : QString("Sky"));
    // Turns the setting over to see the row names follow, and puts it back below.
    f.Combo->SetParam_ShowRGB(!ShowRGB);
    QCOMPARE(list->child(f.Combo->count() - 1)->text(QAccessible::Name),
             ShowRGB ? QString("Sky") : QString("135,206,235 - Sky"));
    f.Combo->SetParam_ShowRGB(ShowRGB);
    QVERIFY(iface->actionInterface());
    // Opening the popup through the accessible action must have the same effect as showPopup, and
    // the state has to report it.
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(f.Combo->view()->isVisible());
    QVERIFY(iface->state().expanded);
    f.Combo->hidePopup();
}

void tst_ColorComboBox::FacePaintsCurrentRow()
{
    TFixture f;
    f.Combo->setPalette(FixedPalette());
    f.Combo->setFont(FixedFont());
    ConfigureAsMainWindow(*f.Combo);
    f.Combo->SetActiveColor(Navy);
    QStyleOptionComboBox option;
    option.initFrom(f.Combo);
    option.editable = false;
    // The style decides where the row is drawn inside the box, so the checks are made relative to
    // this field.
    const QRect field =
        f.Combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, f.Combo);
    const QImage image = Render(*f.Combo);
    const int y = field.y() + field.height() / 2;
    QCOMPARE(PixelAt(image, field.x() + 10, y), Navy);
    QCOMPARE(PixelAt(image, field.x() + 4, y), AvgColor(Navy, clGray));
    // Begins at the text's left edge, 60, and stops 20 pixels short of the field's right end.
    QVERIFY(CountOther(image, QRect(field.x() + 60, field.y(), field.width() - 80, field.height()),
                       BaseColor) > 10);
    f.Combo->SetActiveColor(Orange);
    // A new colour must reach the face without the popup being opened.
    QCOMPARE(PixelAt(Render(*f.Combo), field.x() + 10, y), Orange);
}

void tst_ColorComboBox::ParamsChangeThePainting()
{
    TQHColorComboBox combo;
    combo.setPalette(FixedPalette());
    const QImage narrow = PaintRow(combo, 14, false);
    // The order is rectangle width, left margin, distance from colour to text, and RGB on or off.
    combo.SetParams(TColorComboParams{56, 4, 0, true});
    QCOMPARE(combo.Param_ColorRectWidth(), 56);
    QCOMPARE(combo.Param_ShowRGB(), true);
    QVERIFY(PaintRow(combo, 14, false) != narrow);
    // Column 40 lies inside the wide swatch, which ends at 56, but beyond the narrow one, which
    // ends at 24.
    QCOMPARE(PixelAt(PaintRow(combo, 14, false), 40, 8), Orange);
    QCOMPARE(PixelAt(narrow, 40, 8), FromQColor(BaseColor));
}

// Widgets need a full application object, and this macro creates it before the tests run.
QTEST_MAIN(tst_ColorComboBox)
#include "tst_ColorComboBox.moc"
