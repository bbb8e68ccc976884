/*
 * Saves the state of a window and its named controls to an INI file and restores it. Each value is
 * a table row pairing a flag and a key suffix with one function that reads it and one that writes
 * it; LoadRows and StoreRows walk the tables, and VisitKind picks the table for a control's class.
 * Loads and saves take the window first, then the controls in name order. Rows read with the
 * present value as the default, so a missing key keeps it. FLoading blocks a save during a load,
 * and FStored limits the automatic store to one.
 */
#include "forms/FormIniStorage.h"

#include "color/TextHelpers.h"
#include "colors/QtColor.h"
#include "storage/AppPaths.h"
#include "storage/QHMemIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>

// Qt has no counterpart of Tag, ShowHint, the help fields and a sorted combo
// box: they travel as dynamic properties of these names.
namespace {

// These are arrays, not pointers, because some serve as template arguments of DynamicPropertyRow,
// which may not be pointers to string literals.
constexpr char TagProperty[] = "Tag";
constexpr char ShowHintProperty[] = "ShowHint";
constexpr char HelpTypeProperty[] = "HelpType";
constexpr char HelpKeywordProperty[] = "HelpKeyword";
constexpr char HelpContextProperty[] = "HelpContext";
constexpr char SortedProperty[] = "Sorted";

// A QLineEdit's own "no limit" length.
constexpr int NoMaxLength = 32767;

// Coordinates beyond this are taken for damage, not for a place on a screen.
constexpr int SaneCoordinate = 1000000;

enum TControlKind { ckNone, ckCheckBox, ckComboBox, ckEdit, ckRadioButton, ckMemo };

// The first matching kind in the fixed order; subclasses count as their base.
TControlKind KindOf(const QWidget *Control)
{
    if (qobject_cast<const QCheckBox *>(Control))
        return ckCheckBox;
    if (qobject_cast<const QComboBox *>(Control))
        return ckComboBox;
    if (qobject_cast<const QLineEdit *>(Control))
        return ckEdit;
    if (qobject_cast<const QRadioButton *>(Control))
        return ckRadioButton;
    if (qobject_cast<const QPlainTextEdit *>(Control) || qobject_cast<const QTextEdit *>(Control))
        return ckMemo;
    return ckNone;
}

// Controls without a name, and Qt's own inner widgets ("qt_..."), have no keys.
bool HasStorableName(const QWidget *Control)
{
    const QString name = Control->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Depth-first over the widgets inside Parent (child windows are not inside);
// Visit returns true to stop.
template <typename TVisit> bool VisitControls(const QWidget *Parent, TVisit &&Visit)
{
    for (QObject *child : Parent->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // A child window is skipped with everything in it. A control without a storable name is
        // not visited, but its children still are, so named controls inside an unnamed panel are
        // found.
        if (!control || control->isWindow())
            continue;
        if (HasStorableName(control) && Visit(control))
            return true;
        if (VisitControls(control, Visit))
            return true;
    }
    return false;
}

QString TrimBlanks(const QString &Text)
{
    return TrimText(Text).toString();
}

bool IsSane(int Value)
{
    // Widened first because std::abs of the lowest int has no int result.
    return std::abs(static_cast<long long>(Value)) <= SaneCoordinate;
}

// The text-entry colour of an edit, a combo box or a memo.
TColor BaseColor(const QWidget *Control)
{
    return FromQColor(Control->palette().color(QPalette::Base));
}

// Only one role is replaced; the rest of the palette goes back as it was read. Callers compare the
// colours first and call this on a difference, which leaves an unchanged colour to follow the
// parent or the application.
void SetPaletteColor(QWidget *Control, QPalette::ColorRole Role, TColor Color)
{
    QPalette palette = Control->palette();
    palette.setColor(Role, ToQColor(Color));
    Control->setPalette(palette);
}

TFontStyles StylesOf(const QFont &Font)
{
    TFontStyles styles;
    if (Font.bold())
        styles |= fsBold;
    if (Font.italic())
        styles |= fsItalic;
    if (Font.underline())
        styles |= fsUnderline;
    if (Font.strikeOut())
        styles |= fsStrikeOut;
    return styles;
}

// isHidden is also true for a child that simply was never shown, as in a window being built. The
// attribute tells an explicit show or hide call from that, so such a child counts as visible.
bool IsExplicitlyHidden(const QWidget *Control)
{
    return Control->isHidden() && Control->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Bounds as read from a file, kept apart from QRect until they are known not
// to overflow its arithmetic.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    static TBounds Of(const QWidget *Control)
    {
        // For a window x() and y() include the frame while width() and height() do not, which
        // matches move and resize when the values are loaded.
        return {Control->x(), Control->y(), Control->width(), Control->height()};
    }
    bool IsSane() const { return ::IsSane(Left) && ::IsSane(Top) && ::IsSane(Width) && ::IsSane(Height); }
    QRect Rect() const { return QRect(Left, Top, Width, Height); }
    friend bool operator==(const TBounds &, const TBounds &) = default;
};

// The file counts 1 for checked and 2 for grayed, while in Qt's enumeration PartiallyChecked is 1
// and Checked is 2. A plain cast would swap them, so StateOf and this function translate. Other
// numbers give unchecked, though the State row lets only 0 to 2 through.
Qt::CheckState CheckStateOf(int State)
{
    return State == 1 ? Qt::Checked : State == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int StateOf(Qt::CheckState State)
{
    return State == Qt::Checked ? 1 : State == Qt::PartiallyChecked ? 2 : 0;
}

QStringList ItemsOf(const QComboBox *Box)
{
    QStringList items;
    items.reserve(Box->count());
    for (int index = 0; index < Box->count(); ++index)
        items << Box->itemText(index);
    return items;
}

// Memo must be one of the two classes KindOf reports as ckMemo: the second cast is used without a
// test. The same holds for the other memo helpers below.
QString MemoText(const QWidget *Memo)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(Memo))
        return plain->toPlainText();
    return qobject_cast<const QTextEdit *>(Memo)->toPlainText();
}

// A memo's lines: no lines for an empty text, as a list of lines has it.
QStringList MemoLines(const QWidget *Memo)
{
    const QString text = MemoText(Memo);
    // A trailing line break survives the round trip: "a\n" splits into "a" and an empty line, and
    // SetMemoLines joins them to "a\n" again. Without the test an empty text would come back as
    // one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void SetMemoLines(QWidget *Memo, const QStringList &Lines)
{
    const QString text = Lines.join(u'\n');
    if (auto *plain = qobject_cast<QPlainTextEdit *>(Memo))
        plain->setPlainText(text);
    else
        qobject_cast<QTextEdit *>(Memo)->setPlainText(text);
}

bool MemoWraps(const QWidget *Memo)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(Memo))
        return plain->lineWrapMode() != QPlainTextEdit::NoWrap;
    return qobject_cast<const QTextEdit *>(Memo)->lineWrapMode() != QTextEdit::NoWrap;
}

void SetMemoWraps(QWidget *Memo, bool Wrap)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(Memo))
        plain->setLineWrapMode(Wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    else
        qobject_cast<QTextEdit *>(Memo)->setLineWrapMode(Wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// The input hint holds the state that IsNumbersOnly reads; the validator does the filtering of
// typed text. The validator is found again by its object name among the direct children, so a
// second call with true adds no second one, and a call with false touches no validator but this
// one.
void SetNumbersOnly(QLineEdit *Edit, bool NumbersOnly)
{
    Edit->setInputMethodHints(NumbersOnly ? Edit->inputMethodHints() | Qt::ImhDigitsOnly
                                          : Edit->inputMethodHints() & ~Qt::ImhDigitsOnly);
    auto *digits =
        Edit->findChild<QObject *>(QStringLiteral("NumbersOnlyValidator"), Qt::FindDirectChildrenOnly);
    if (NumbersOnly && !digits) {
        auto *validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit);
        validator->setObjectName(QStringLiteral("NumbersOnlyValidator"));
        Edit->setValidator(validator);
    } else if (!NumbersOnly && digits) {
        Edit->setValidator(nullptr);
        delete digits;
    }
}

// A control that never got the property counts as showing its hint; only a stored false turns it
// off.
bool ShowsHint(const QWidget *Control)
{
    const QVariant value = Control->property(ShowHintProperty);
    return !value.isValid() || value.toBool();
}

// Where one value of a control (or of the window) is kept: the key Base +
// suffix in Section, or for a list the section of its own Section.Base+suffix.
struct TKey {
    // References, so a key may not outlive the strings it is made from; the rows get it as a
    // temporary for one call. Section "Main", Base "Memo1" and suffix ".Lines" give the key
    // "Memo1.Lines" and the list section "Main.Memo1.Lines".
    const QString &Section;
    const QString &Base;
    const char *Suffix;

    QString Name() const { return Base + QLatin1String(Suffix); }
    QString ListSection() const { return Section + u'.' + Base + QLatin1String(Suffix); }
};

// One stored property of a kind of control: the flag that selects it, its key
// suffix, and how it is read into the control and written from it. Loading and
// storing walk the same rows in the same order, the order the keys are written;
// no row reads a value that a later row of its table decides.
template <typename TParams, typename TTarget> struct TPropertyRow {
    // Load and Store are plain function pointers, so the lambdas in the tables cannot capture
    // anything. What varies between similar rows comes in as a template argument instead, such as
    // the accessors in AccessorRow or the side in BoundsRow.
    bool TParams::*Flag;
    const char *Suffix;
    void (*Load)(const TQHMemIniFile &Ini, const TKey &Key, TTarget &Target);
    void (*Store)(TQHMemIniFile &Ini, const TKey &Key, const TTarget &Target);
};

// A row whose flag is off is passed over, so the file's value is neither read nor applied. TTarget
// is what the table's rows act on: a widget, or a helper such as TBounds, TFontTarget or TMemo.
template <typename TParams, typename TTarget, std::size_t N>
void LoadRows(const std::array<TPropertyRow<TParams, TTarget>, N> &Rows, const TParams &Params,
              const TQHMemIniFile &Ini, const QString &Section, const QString &Base, TTarget &Target)
{
    for (const auto &row : Rows)
        if (Params.*row.Flag)
            row.Load(Ini, TKey{Section, Base, row.Suffix}, Target);
}

template <typename TParams, typename TTarget, std::size_t N>
void StoreRows(const std::array<TPropertyRow<TParams, TTarget>, N> &Rows, const TParams &Params,
               TQHMemIniFile &Ini, const QString &Section, const QString &Base, const TTarget &Target)
{
    for (const auto &row : Rows)
        if (Params.*row.Flag)
            row.Store(Ini, TKey{Section, Base, row.Suffix}, Target);
}

// The value forms of most rows, chosen by the type of the control's own value.
bool ReadValue(const TQHMemIniFile &Ini, const TKey &Key, bool Default)
{
    // A text default must already be a QString: a string literal would choose this bool overload,
    // since a pointer converts to bool before any user-defined conversion is tried.
    return Ini.ReadBool(Key.Section, Key.Name(), Default);
}
int ReadValue(const TQHMemIniFile &Ini, const TKey &Key, int Default)
{
    return Ini.ReadInteger(Key.Section, Key.Name(), Default);
}
QString ReadValue(const TQHMemIniFile &Ini, const TKey &Key, const QString &Default)
{
    return Ini.ReadString(Key.Section, Key.Name(), Default);
}
void WriteValue(TQHMemIniFile &Ini, const TKey &Key, bool Value)
{
    Ini.WriteBool(Key.Section, Key.Name(), Value);
}
void WriteValue(TQHMemIniFile &Ini, const TKey &Key, int Value)
{
    Ini.WriteInteger(Key.Section, Key.Name(), Value);
}
void WriteValue(TQHMemIniFile &Ini, const TKey &Key, const QString &Value)
{
    Ini.WriteString(Key.Section, Key.Name(), Value);
}

// A property the control reads with Get and takes with Set, the file's value
// defaulting to the present one.
template <typename TParams, typename TControl, auto Get, auto Set>
constexpr TPropertyRow<TParams, TControl> AccessorRow(bool TParams::*Flag, const char *Suffix)
{
    // ReadValue and WriteValue are chosen by the return type of Get, so it must be bool, int or
    // QString. Set is called even when the value has not changed.
    return {Flag, Suffix,
            [](const TQHMemIniFile &Ini, const TKey &Key, TControl &Control) {
                (Control.*Set)(ReadValue(Ini, Key, (Control.*Get)()));
            },
            [](TQHMemIniFile &Ini, const TKey &Key, const TControl &Control) {
                WriteValue(Ini, Key, (Control.*Get)());
            }};
}

using TBasic = TQHControlBasicStorageParams;

// The bounds travel through TBounds, so that a load can check all four before
// it moves anything.
template <int TBounds::*Side>
constexpr TPropertyRow<TBasic, TBounds> BoundsRow(bool TBasic::*Flag, const char *Suffix)
{
    // Changes only one member of the TBounds; nothing moves until LoadBounds or LoadForm has seen
    // all four.
    return {Flag, Suffix,
            [](const TQHMemIniFile &Ini, const TKey &Key, TBounds &Bounds) {
                Bounds.*Side = Ini.ReadInteger(Key.Section, Key.Name(), Bounds.*Side);
            },
            [](TQHMemIniFile &Ini, const TKey &Key, const TBounds &Bounds) {
                Ini.WriteInteger(Key.Section, Key.Name(), Bounds.*Side);
            }};
}

const std::array BoundsRows{
    BoundsRow<&TBounds::Width>(&TBasic::Width, ".Width"),
    BoundsRow<&TBounds::Height>(&TBasic::Height, ".Height"),
    BoundsRow<&TBounds::Left>(&TBasic::Left, ".Left"),
    BoundsRow<&TBounds::Top>(&TBasic::Top, ".Top"),
};

// A value kept as a dynamic property of the control.
template <typename T, const char *Property>
constexpr TPropertyRow<TBasic, QWidget> DynamicPropertyRow(bool TBasic::*Flag, const char *Suffix)
{
    return {Flag, Suffix,
            [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Control) {
                // A property never set gives the type's default, 0 or an empty string, which then
                // also stands in for a missing key. Loading sets the property in any case, so it
                // exists afterwards.
                Control.setProperty(Property,
                                    ReadValue(Ini, Key, qvariant_cast<T>(Control.property(Property))));
            },
            [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Control) {
                WriteValue(Ini, Key, qvariant_cast<T>(Control.property(Property)));
            }};
}

const std::array<TPropertyRow<TBasic, QWidget>, 8> BasicRows{{
    {&TBasic::Enabled, ".Enabled",
     [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Control) {
         // isEnabled would also be false for a control whose parent is disabled. The attribute is
         // set only by disabling the control itself, so the state of the parent is not stored as
         // the child's own.
         const bool enabled = !Control.testAttribute(Qt::WA_ForceDisabled);
         const bool value = Ini.ReadBool(Key.Section, Key.Name(), enabled);
         if (value != enabled)
             Control.setEnabled(value);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Control) {
         Ini.WriteBool(Key.Section, Key.Name(), !Control.testAttribute(Qt::WA_ForceDisabled));
     }},
    AccessorRow<TBasic, QWidget, &QWidget::toolTip, &QWidget::setToolTip>(&TBasic::Hint, ".Hint"),
    {&TBasic::ShowHint, ".ShowHint",
     [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Control) {
         Control.setProperty(ShowHintProperty, Ini.ReadBool(Key.Section, Key.Name(), ShowsHint(&Control)));
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Control) {
         Ini.WriteBool(Key.Section, Key.Name(), ShowsHint(&Control));
     }},
    DynamicPropertyRow<int, TagProperty>(&TBasic::Tag, ".Tag"),
    {&TBasic::Visible, ".Visible",
     [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Control) {
         // setVisible is called only on a difference, so loading does not mark an untouched
         // control as explicitly shown or hidden.
         const bool visible = !IsExplicitlyHidden(&Control);
         const bool value = Ini.ReadBool(Key.Section, Key.Name(), visible);
         if (value != visible)
             Control.setVisible(value);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Control) {
         Ini.WriteBool(Key.Section, Key.Name(), !IsExplicitlyHidden(&Control));
     }},
    DynamicPropertyRow<int, HelpContextProperty>(&TBasic::HelpContext, ".HelpContext"),
    DynamicPropertyRow<QString, HelpKeywordProperty>(&TBasic::HelpKeyword, ".HelpKeyword"),
    DynamicPropertyRow<int, HelpTypeProperty>(&TBasic::HelpType, ".HelpType"),
}};

// A font is changed as a whole once its rows are read, so the control sees one change.
struct TFontTarget {
    // Control is needed beside the font because the colour row sets the palette of the widget at
    // once; the other rows change only Font, which LoadFont hands over.
    QWidget &Control;
    QFont Font;
};

using TFont = TQHFontStorageParams;

const std::array<TPropertyRow<TFont, TFontTarget>, 4> FontRows{{
    {&TFont::Name, ".Font.Name",
     [](const TQHMemIniFile &Ini, const TKey &Key, TFontTarget &Target) {
         const QString name = Ini.ReadString(Key.Section, Key.Name(), Target.Font.family());
         if (!name.isEmpty())
             Target.Font.setFamily(name);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TFontTarget &Target) {
         Ini.WriteString(Key.Section, Key.Name(), Target.Font.family());
     }},
    {&TFont::Color, ".Font.Color",
     [](const TQHMemIniFile &Ini, const TKey &Key, TFontTarget &Target) {
         QWidget &control = Target.Control;
         const TColor current = FromQColor(control.palette().color(control.foregroundRole()));
         const TColor color = Ini.ReadColor(Key.Section, Key.Name(), current);
         if (color != current)
             SetPaletteColor(&control, control.foregroundRole(), color);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TFontTarget &Target) {
         const QWidget &control = Target.Control;
         Ini.WriteColor(Key.Section, Key.Name(),
                        FromQColor(control.palette().color(control.foregroundRole())));
     }},
    {&TFont::Size, ".Font.Size",
     [](const TQHMemIniFile &Ini, const TKey &Key, TFontTarget &Target) {
         // A font sized in pixels reports a point size of -1. That value is written as it is, and
         // the range test here keeps it from being applied, so such a font keeps its pixel size.
         const int size = Ini.ReadInteger(Key.Section, Key.Name(), Target.Font.pointSize());
         if (size > 0 && size <= 1000)
             Target.Font.setPointSize(size);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TFontTarget &Target) {
         Ini.WriteInteger(Key.Section, Key.Name(), Target.Font.pointSize());
     }},
    {&TFont::Style, ".Font.Style",
     [](const TQHMemIniFile &Ini, const TKey &Key, TFontTarget &Target) {
         const TFontStyles styles = Ini.ReadFontStyle(Key.Section, Key.Name(), StylesOf(Target.Font));
         Target.Font.setBold(styles.testFlag(fsBold));
         Target.Font.setItalic(styles.testFlag(fsItalic));
         Target.Font.setUnderline(styles.testFlag(fsUnderline));
         Target.Font.setStrikeOut(styles.testFlag(fsStrikeOut));
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TFontTarget &Target) {
         Ini.WriteFontStyle(Key.Section, Key.Name(), StylesOf(Target.Font));
     }},
}};

// The bounds the file asks for, starting from the control's present ones.
TBounds ReadBounds(const TQHMemIniFile &Ini, const QString &Section, const QString &Base,
                   const QWidget &Control, const TBasic &Basic)
{
    // With only a width of 300 in the file, a control at 10, 20 of size 200 by 50 gives 10, 20,
    // 300 and 50.
    TBounds bounds = TBounds::Of(&Control);
    LoadRows(BoundsRows, Basic, Ini, Section, Base, bounds);
    return bounds;
}

void LoadBounds(const TQHMemIniFile &Ini, const QString &Section, const QString &Base, QWidget &Control,
                const TBasic &Basic)
{
    // One value beyond the sane range discards all four, since a mix of damaged and good bounds
    // could put the control anywhere. Position and size are applied apart, each only when it
    // differs, and a negative size becomes 0.
    const TBounds wanted = ReadBounds(Ini, Section, Base, Control, Basic);
    if (!wanted.IsSane())
        return;
    const QRect rect = wanted.Rect();
    if (rect.topLeft() != Control.pos())
        Control.move(rect.topLeft());
    if (rect.size() != Control.size())
        Control.resize(rect.size().expandedTo(QSize(0, 0)));
}

// The basic values but the bounds, which the caller settles.
void LoadBasic(const TQHMemIniFile &Ini, const QString &Section, const QString &Base, QWidget &Control,
               const TBasic &Basic)
{
    LoadRows(BasicRows, Basic, Ini, Section, Base, Control);
}

void StoreBasic(TQHMemIniFile &Ini, const QString &Section, const QString &Base, const QWidget &Control,
                const TBasic &Basic, bool Bounds)
{
    if (Bounds)
        StoreRows(BoundsRows, Basic, Ini, Section, Base, TBounds::Of(&Control));
    StoreRows(BasicRows, Basic, Ini, Section, Base, Control);
}

void LoadFont(const TQHMemIniFile &Ini, const QString &Section, const QString &Base, QWidget &Control,
              const TFont &Font)
{
    // The rows work on a copy of the font. It is set only when it differs, so an unchanged control
    // goes on inheriting its font.
    TFontTarget target{Control, Control.font()};
    LoadRows(FontRows, Font, Ini, Section, Base, target);
    if (target.Font != Control.font())
        Control.setFont(target.Font);
}

void StoreFont(TQHMemIniFile &Ini, const QString &Section, const QString &Base, QWidget &Control,
               const TFont &Font)
{
    StoreRows(FontRows, Font, Ini, Section, Base, TFontTarget{Control, Control.font()});
}

constexpr char MaximizedSuffix[] = ".Maximized";

// The window's own values besides its bounds and maximized state.
using TForm = TQHFormStorageParams;

const std::array<TPropertyRow<TForm, QWidget>, 3> FormRows{{
    {&TForm::BiDiMode, ".BiDiMode",
     [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Window) {
         // Modes 1 to 3 all become right-to-left, as only two directions are set here, and the
         // store writes 0 or 1. A file with 3 thus holds 1 after the next save. Other numbers are
         // ignored.
         const int current = Window.layoutDirection() == Qt::RightToLeft ? 1 : 0;
         const int mode = Ini.ReadInteger(Key.Section, Key.Name(), current);
         if (mode != current && mode >= 0 && mode <= 3)
             Window.setLayoutDirection(mode == 0 ? Qt::LeftToRight : Qt::RightToLeft);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Window) {
         Ini.WriteInteger(Key.Section, Key.Name(), Window.layoutDirection() == Qt::RightToLeft ? 1 : 0);
     }},
    AccessorRow<TForm, QWidget, &QWidget::windowTitle, &QWidget::setWindowTitle>(&TForm::Caption, ".Caption"),
    {&TForm::Color, ".Color",
     [](const TQHMemIniFile &Ini, const TKey &Key, QWidget &Window) {
         const TColor current = FromQColor(Window.palette().color(QPalette::Window));
         const TColor color = Ini.ReadColor(Key.Section, Key.Name(), current);
         if (color != current)
             SetPaletteColor(&Window, QPalette::Window, color);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QWidget &Window) {
         Ini.WriteColor(Key.Section, Key.Name(), FromQColor(Window.palette().color(QPalette::Window)));
     }},
}};

// A memo (a QPlainTextEdit or a QTextEdit) and the form its lines take in the file.
struct TMemo {
    // Control is held as a plain QWidget because the two memo classes have no common base with a
    // text interface; the memo helpers cast it back as needed.
    QWidget &Control;
    bool Compressed;
};

// The widget a row target stands for.
QWidget &ControlOf(QWidget &Control)
{
    return Control;
}
const QWidget &ControlOf(const QWidget &Control)
{
    return Control;
}
QWidget &ControlOf(const TMemo &Memo)
{
    return Memo.Control;
}

// The text-entry colour of an edit, a combo box or a memo.
template <typename TParams, typename TTarget> constexpr TPropertyRow<TParams, TTarget> BaseColorRow()
{
    return {&TParams::Color, ".Color",
            [](const TQHMemIniFile &Ini, const TKey &Key, TTarget &Target) {
                QWidget &control = ControlOf(Target);
                const TColor current = BaseColor(&control);
                const TColor color = Ini.ReadColor(Key.Section, Key.Name(), current);
                if (color != current)
                    SetPaletteColor(&control, QPalette::Base, color);
            },
            [](TQHMemIniFile &Ini, const TKey &Key, const TTarget &Target) {
                Ini.WriteColor(Key.Section, Key.Name(), BaseColor(&ControlOf(Target)));
            }};
}

using TCheckBoxParams = TQHCheckBoxStorageParams;

const std::array<TPropertyRow<TCheckBoxParams, QCheckBox>, 3> CheckBoxRows{{
    AccessorRow<TCheckBoxParams, QCheckBox, &QCheckBox::text, &QCheckBox::setText>(&TCheckBoxParams::Caption,
                                                                                   ".Caption"),
    AccessorRow<TCheckBoxParams, QCheckBox, &QCheckBox::isTristate, &QCheckBox::setTristate>(
        &TCheckBoxParams::AllowGrayed, ".AllowGrayed"),
    {&TCheckBoxParams::State, ".State",
     [](const TQHMemIniFile &Ini, const TKey &Key, QCheckBox &Box) {
         const int state = Ini.ReadInteger(Key.Section, Key.Name(), StateOf(Box.checkState()));
         // Only a tristate box can show the grayed state in Qt: a grayed box
         // becomes tristate whatever ".AllowGrayed" said.
         if (state >= 0 && state <= 2)
             Box.setCheckState(CheckStateOf(state));
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QCheckBox &Box) {
         Ini.WriteInteger(Key.Section, Key.Name(), StateOf(Box.checkState()));
     }},
}};

using TComboBoxParams = TQHComboBoxStorageParams;

const std::array<TPropertyRow<TComboBoxParams, QComboBox>, 7> ComboBoxRows{{
    BaseColorRow<TComboBoxParams, QComboBox>(),
    {&TComboBoxParams::ItemIndex, ".ItemIndex",
     [](const TQHMemIniFile &Ini, const TKey &Key, QComboBox &Box) {
         const int index = Ini.ReadInteger(Key.Section, Key.Name(), Box.currentIndex());
         if (index >= -1 && index < Box.count())
             Box.setCurrentIndex(index);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QComboBox &Box) {
         Ini.WriteInteger(Key.Section, Key.Name(), Box.currentIndex());
     }},
    {&TComboBoxParams::Items, ".Items",
     [](const TQHMemIniFile &Ini, const TKey &Key, QComboBox &Box) {
         // An unchanged list is left alone, because clear and addItems would lose icons and user
         // data kept with the items.
         const QStringList before = ItemsOf(&Box);
         QStringList items = before;
         Ini.ReadStrings(Key.ListSection(), items, false);
         if (items != before) {
             // The selection survives a new list when it still fits.
             const int index = Box.currentIndex();
             Box.clear();
             Box.addItems(items);
             // An old index of 4 in a new list of 3 items gives -1, no selection. An old index of
             // -1 stays -1.
             Box.setCurrentIndex(index < Box.count() ? index : -1);
         }
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QComboBox &Box) {
         const QString itemsSection = Key.ListSection();
         // The section is emptied first so that a shorter list leaves no entries of a longer one
         // behind.
         Ini.EraseSection(itemsSection);
         Ini.WriteStrings(itemsSection, ItemsOf(&Box), false);
     }},
    {&TComboBoxParams::Sorted, ".Sorted",
     [](const TQHMemIniFile &Ini, const TKey &Key, QComboBox &Box) {
         const bool sorted = Ini.ReadBool(Key.Section, Key.Name(), Box.property(SortedProperty).toBool());
         Box.setProperty(SortedProperty, sorted);
         // This sorts once, at load; the combo box itself does not act on the property when items
         // are added later.
         if (sorted)
             Box.model()->sort(0);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QComboBox &Box) {
         Ini.WriteBool(Key.Section, Key.Name(), Box.property(SortedProperty).toBool());
     }},
    {&TComboBoxParams::Style, ".Style",
     [](const TQHMemIniFile &Ini, const TKey &Key, QComboBox &Box) {
         // Styles 0 and 1 make the box editable, 2 to 4 make it a plain list, and other numbers
         // are ignored. Only editability is kept, so a file with 1 is written back as 0 and one
         // with 3 or 4 as 2.
         const int style = Ini.ReadInteger(Key.Section, Key.Name(), Box.isEditable() ? 0 : 2);
         if (style >= 0 && style <= 4)
             Box.setEditable(style <= 1);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QComboBox &Box) {
         Ini.WriteInteger(Key.Section, Key.Name(), Box.isEditable() ? 0 : 2);
     }},
    {&TComboBoxParams::Text, ".Text",
     [](const TQHMemIniFile &Ini, const TKey &Key, QComboBox &Box) {
         // An editable box takes any text. A fixed list can only select: a text that is not among
         // the items leaves the selection as it is.
         const QString text = Ini.ReadString(Key.Section, Key.Name(), Box.currentText());
         if (Box.isEditable())
             Box.setEditText(text);
         else if (const int index = Box.findText(text); index >= 0)
             Box.setCurrentIndex(index);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QComboBox &Box) {
         Ini.WriteString(Key.Section, Key.Name(), Box.currentText());
     }},
    AccessorRow<TComboBoxParams, QComboBox, &QComboBox::placeholderText, &QComboBox::setPlaceholderText>(
        &TComboBoxParams::TextHint, ".TextHint"),
}};

using TEditParams = TQHEditStorageParams;

int MaxLengthOf(const QLineEdit &Edit)
{
    // Lets the file say 0 for no limit; the load turns 0 back into Qt's 32767.
    return Edit.maxLength() >= NoMaxLength ? 0 : Edit.maxLength();
}

bool IsNumbersOnly(const QLineEdit &Edit)
{
    return Edit.inputMethodHints().testFlag(Qt::ImhDigitsOnly);
}

// MaxLength stands before Text because setText cuts to the limit in force: with a loaded limit of
// 5, "abcdefg" arrives as "abcde".
const std::array<TPropertyRow<TEditParams, QLineEdit>, 6> EditRows{{
    BaseColorRow<TEditParams, QLineEdit>(),
    {&TEditParams::MaxLength, ".MaxLength",
     [](const TQHMemIniFile &Ini, const TKey &Key, QLineEdit &Edit) {
         const int current = MaxLengthOf(Edit);
         const int length = Ini.ReadInteger(Key.Section, Key.Name(), current);
         if (length >= 0 && length != current)
             Edit.setMaxLength(length == 0 ? NoMaxLength : length);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QLineEdit &Edit) {
         Ini.WriteInteger(Key.Section, Key.Name(), MaxLengthOf(Edit));
     }},
    {&TEditParams::NumbersOnly, ".NumbersOnly",
     [](const TQHMemIniFile &Ini, const TKey &Key, QLineEdit &Edit) {
         SetNumbersOnly(&Edit, Ini.ReadBool(Key.Section, Key.Name(), IsNumbersOnly(Edit)));
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const QLineEdit &Edit) {
         Ini.WriteBool(Key.Section, Key.Name(), IsNumbersOnly(Edit));
     }},
    AccessorRow<TEditParams, QLineEdit, &QLineEdit::isReadOnly, &QLineEdit::setReadOnly>(
        &TEditParams::ReadOnly, ".ReadOnly"),
    AccessorRow<TEditParams, QLineEdit, &QLineEdit::text, &QLineEdit::setText>(&TEditParams::Text, ".Text"),
    AccessorRow<TEditParams, QLineEdit, &QLineEdit::placeholderText, &QLineEdit::setPlaceholderText>(
        &TEditParams::TextHint, ".TextHint"),
}};

using TRadioButtonParams = TQHRadioButtonStorageParams;

// Qt refuses to uncheck the checked button of an exclusive group directly. Where A is checked and
// the file wants B, loading false into A has no effect, and loading true into B then unchecks A.
const std::array<TPropertyRow<TRadioButtonParams, QRadioButton>, 2> RadioButtonRows{{
    AccessorRow<TRadioButtonParams, QRadioButton, &QRadioButton::text, &QRadioButton::setText>(
        &TRadioButtonParams::Caption, ".Caption"),
    AccessorRow<TRadioButtonParams, QRadioButton, &QRadioButton::isChecked, &QRadioButton::setChecked>(
        &TRadioButtonParams::Checked, ".Checked"),
}};

using TMemoParams = TQHMemoStorageParams;

const std::array<TPropertyRow<TMemoParams, TMemo>, 3> MemoRows{{
    BaseColorRow<TMemoParams, TMemo>(),
    {&TMemoParams::WordWrap, ".WordWrap",
     [](const TQHMemIniFile &Ini, const TKey &Key, TMemo &Memo) {
         SetMemoWraps(&Memo.Control, Ini.ReadBool(Key.Section, Key.Name(), MemoWraps(&Memo.Control)));
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TMemo &Memo) {
         Ini.WriteBool(Key.Section, Key.Name(), MemoWraps(&Memo.Control));
     }},
    {&TMemoParams::Lines, ".Lines",
     [](const TQHMemIniFile &Ini, const TKey &Key, TMemo &Memo) {
         // An unchanged text is not set again, since setPlainText would reset the cursor and the
         // undo history.
         const QStringList before = MemoLines(&Memo.Control);
         QStringList lines = before;
         Ini.ReadStrings(Key.ListSection(), lines, Memo.Compressed);
         if (lines != before)
             SetMemoLines(&Memo.Control, lines);
     },
     [](TQHMemIniFile &Ini, const TKey &Key, const TMemo &Memo) {
         const QString linesSection = Key.ListSection();
         Ini.EraseSection(linesSection);
         Ini.WriteStrings(linesSection, MemoLines(&Memo.Control), Memo.Compressed);
     }},
}};

// Calls Visit(Rows, Params, Target) with the rows, the flags and the row target
// of Control's kind; false when no kind of Control is stored.
template <typename TVisit> bool VisitKind(QWidget &Control, const TQHStorageParams &Params, TVisit &&Visit)
{
    // The static casts rely on KindOf having tested the same class with qobject_cast. Visit is a
    // generic lambda, compiled once for each kind, so the tables may differ in type and length.
    switch (KindOf(&Control)) {
    case ckCheckBox:
        Visit(CheckBoxRows, Params.CheckBoxes, static_cast<QCheckBox &>(Control));
        return true;
    case ckComboBox:
        Visit(ComboBoxRows, Params.ComboBoxes, static_cast<QComboBox &>(Control));
        return true;
    case ckEdit:
        Visit(EditRows, Params.Edits, static_cast<QLineEdit &>(Control));
        return true;
    case ckRadioButton:
        Visit(RadioButtonRows, Params.RadioButtons, static_cast<QRadioButton &>(Control));
        return true;
    case ckMemo: {
        TMemo memo{Control, Params.Memos.CompressLines};
        Visit(MemoRows, Params.Memos, memo);
        return true;
    }
    case ckNone:
        break;
    }
    return false;
}

// A screen's usable area with its place, for the reachability test.
QList<QRect> ScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

TTextEncoding TextEncodingOf(TQHTextEncoding Encoding)
{
    switch (Encoding) {
    case teASCII:
        return TTextEncoding::Ascii;
    case teUnicode:
        return TTextEncoding::Utf16LE;
    case teUTF8:
        return TTextEncoding::Utf8;
    case teANSI:
    case teDefault:
        break;
    }
    return TTextEncoding::Ansi;
}

// A window counts as reachable when enough of its top 32 pixels shows on one screen: at least 16
// rows and 100 columns, or its whole width when narrower. On a screen of 1920 by 1040 that starts
// at 0, a window 800 wide is accepted at x 1800, where 120 columns show, and refused at 1850,
// where only 70 do.
bool IsReachableWindowBounds(const QRect &Bounds, const QList<QRect> &ScreenAreas)
{
    constexpr int minSide = 50;
    constexpr int titleStrip = 32;
    constexpr int minVisibleWidth = 100;
    constexpr int minVisibleHeight = 16;
    // Tested first so that the rectangle arithmetic below cannot overflow.
    if (!IsSane(Bounds.x()) || !IsSane(Bounds.y()) || !IsSane(Bounds.width()) || !IsSane(Bounds.height()))
        return false;
    if (Bounds.width() < minSide || Bounds.height() < minSide)
        return false;
    if (ScreenAreas.isEmpty())
        return true;
    QRect desktop;
    for (const QRect &area : ScreenAreas)
        desktop |= area;
    if (Bounds.width() > 2 * desktop.width() || Bounds.height() > 2 * desktop.height())
        return false;
    const QRect strip(Bounds.x(), Bounds.y(), Bounds.width(), titleStrip);
    for (const QRect &area : ScreenAreas) {
        const QRect seen = strip & area;
        if (seen.width() >= std::min(minVisibleWidth, Bounds.width()) && seen.height() >= minVisibleHeight)
            return true;
    }
    return false;
}

// Picks the screen that shows the most of the window's top strip, then shrinks only a side too
// long for it. A window 2400 wide at x -100, on a screen 1920 wide that starts at 0, gets x 0 and
// width 1920. A window that fits keeps its place even when part of it is off the screen.
QRect FitWindowBoundsToScreen(const QRect &Bounds, const QList<QRect> &ScreenAreas)
{
    if (ScreenAreas.isEmpty())
        return Bounds;
    const QRect strip(Bounds.x(), Bounds.y(), Bounds.width(), 32);
    QRect area = ScreenAreas.front();
    qint64 best = -1;
    for (const QRect &candidate : ScreenAreas) {
        const QRect seen = strip & candidate;
        const qint64 size = seen.isEmpty() ? 0 : qint64(seen.width()) * seen.height();
        if (size > best) {
            best = size;
            area = candidate;
        }
    }
    QRect fitted = Bounds;
    if (fitted.width() > area.width()) {
        // setLeft moves only the left edge, which changes the width too, so the width must be set
        // after it.
        fitted.setLeft(area.left());
        fitted.setWidth(area.width());
    }
    if (fitted.height() > area.height()) {
        fitted.setTop(area.top());
        fitted.setHeight(area.height());
    }
    return fitted;
}

// An owner that is a window becomes the form at once; otherwise SetForm must name one, since
// CanStore refuses without a form. The defaults for file name and section are placeholders,
// expanded at each use.
TQHFormIniStorage::TQHFormIniStorage(QObject *Owner)
    : QObject(Owner),
      FFileName(QStringLiteral("<ExeDir>") + QDir::separator() + QStringLiteral("<ExeName>.ini")),
      FSection(QStringLiteral("<FormName>")), FExeFilePath(RunningExeFilePath())
{
    if (auto *window = qobject_cast<QWidget *>(Owner); window && window->isWindow())
        SetForm(window);
}

TQHFormIniStorage::~TQHFormIniStorage() = default;

void TQHFormIniStorage::SetForm(QWidget *Value)
{
    if (FForm == Value)
        return;
    // The old form gives up its event filter and its connection first, so closing or destroying it
    // no longer stores anything.
    if (FForm) {
        FForm->removeEventFilter(this);
        disconnect(FForm, &QObject::destroyed, this, nullptr);
    }
    FForm = Value;
    if (FForm) {
        FForm->installEventFilter(this);
        // A window destroyed without being closed stores its state first; its
        // controls still exist when the signal comes.
        connect(FForm, &QObject::destroyed, this, [this] {
            Store();
            FForm = nullptr;
        });
    }
}

QString TQHFormIniStorage::ExpandPlaceholders(QString Text) const
{
    const QFileInfo exe(FExeFilePath);
    QString exeName = exe.fileName();
    if (const qsizetype dot = exeName.lastIndexOf(u'.'); dot >= 0)
        exeName.truncate(dot);
    QString exeDir = QDir::toNativeSeparators(exe.path());
    // The default file name adds its own separator after the ExeDir placeholder, so a trailing one
    // is cut: "C:\" becomes "C:". A lone root "/" is kept.
    if (exeDir.size() > 1 && (exeDir.endsWith(u'/') || exeDir.endsWith(QDir::separator())))
        exeDir.chop(1);
    Text.replace(QStringLiteral("<ExeName>"), exeName, Qt::CaseInsensitive);
    Text.replace(QStringLiteral("<ExeDir>"), exeDir, Qt::CaseInsensitive);
    Text.replace(QStringLiteral("<FormName>"), FForm ? FForm->objectName() : QString(), Qt::CaseInsensitive);
    return Text;
}

QString TQHFormIniStorage::ExpandedFileName() const
{
    return ExpandPlaceholders(TrimBlanks(FFileName));
}

QString TQHFormIniStorage::ExpandedSection() const
{
    return ExpandPlaceholders(TrimBlanks(FSection));
}

QString TQHFormIniStorage::ExpandedKeyPrefix() const
{
    // Blanks inside the prefix become underscores: " My App." gives "My_App.".
    return TrimBlanks(FKeyPrefix).replace(u' ', u'_');
}

bool TQHFormIniStorage::CanStore() const
{
    // With FIniFile set the file name is not needed; without it a blank name forbids both loading
    // and saving.
    return FEnabled && FForm && (FIniFile || !TrimBlanks(FFileName).isEmpty());
}

QStringList TQHFormIniStorage::BuildControlList() const
{
    QStringList names;
    if (!FForm)
        return names;
    VisitControls(FForm, [&names](QWidget *Control) {
        names << Control->objectName();
        return false;
    });
    // Names that differ only in case compare equal and keep the tree order, so runs over the same
    // window give the same sequence.
    std::stable_sort(names.begin(), names.end(), [](const QString &A, const QString &B) {
        return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// Compares names exactly, unlike the sort above. When several controls share a name, the first in
// tree order is returned each time, so a control needs a unique name to be sure of being stored.
QWidget *TQHFormIniStorage::FindControlByName(const QString &Name) const
{
    QWidget *found = nullptr;
    if (FForm)
        VisitControls(FForm, [&](QWidget *Control) {
            if (Control->objectName() != Name)
                return false;
            found = Control;
            return true;
        });
    return found;
}

void TQHFormIniStorage::LoadFromFile()
{
    emit BeforeLoadIni(this);
    // SaveToFile returns at once while this is set, so a slot that a loaded value triggers cannot
    // write a half-loaded window.
    FLoading = true;
    try {
        if (CanStore()) {
            const TQHMemIniFile own =
                FIniFile ? TQHMemIniFile() : TQHMemIniFile(ExpandedFileName(), FileEncoding());
            const TQHMemIniFile &ini = FIniFile ? *FIniFile : own;
            LoadForm(ini);
            // Names are used instead of pointers: a slot triggered by one control may delete
            // another, and the lookup then skips it.
            for (const QString &name : BuildControlList())
                if (QWidget *control = FindControlByName(name))
                    LoadControl(ini, control);
        }
    } catch (...) {
        // AfterLoadIni is sent on failure too, so listeners to BeforeLoadIni get its counterpart,
        // and FLoading is still set while its slots run. The exception then goes on to the caller.
        emit AfterLoadIni(this);
        FLoading = false;
        throw;
    }
    emit AfterLoadIni(this);
    FLoading = false;
}

void TQHFormIniStorage::SaveToFile()
{
    if (!CanStore() || FLoading)
        return;
    TQHMemIniFile own = FIniFile ? TQHMemIniFile() : TQHMemIniFile(ExpandedFileName(), FileEncoding());
    TQHMemIniFile &ini = FIniFile ? *FIniFile : own;
    StoreForm(ini);
    for (const QString &name : BuildControlList()) {
        QWidget *control = FindControlByName(name);
        if (!control)
            continue;
        // Buttons that a button group manages belong to the group, not to the window.
        if (auto *radio = qobject_cast<QRadioButton *>(control); radio && radio->group())
            continue;
        StoreControl(ini, control);
    }
    // Only the object made here is written to disk by this method; a supplied FIniFile just
    // receives the values.
    if (!FIniFile)
        ini.UpdateFile();
}

void TQHFormIniStorage::LoadForm(const TQHMemIniFile &Ini)
{
    const TQHFormStorageParams &params = FParamsToLoad.Form;
    const QString section = ExpandedSection();
    // The window's own keys use the section name as their base, so in a section "Main" its width
    // is "Main.Width", after the key prefix if there is one.
    const QString base = ExpandedKeyPrefix() + section;
    QWidget &window = *FForm;

    // A place no screen shows, or an absurd size, gives the design size centred
    // on the primary screen instead.
    const TBounds design = TBounds::Of(&window);
    const TBounds wanted = ReadBounds(Ini, section, base, window, params.BasicParams);
    // Bounds equal to the present ones, as when the file has none, skip the reachability test, so
    // a window without stored bounds is not moved.
    if (wanted != design) {
        if (wanted.IsSane() && IsReachableWindowBounds(wanted.Rect(), ScreenAreas())) {
            // Bounds kept at another scale factor or on a larger screen may not fit this one.
            const QRect fitted = FitWindowBoundsToScreen(wanted.Rect(), ScreenAreas());
            window.move(fitted.topLeft());
            window.resize(fitted.size());
        } else {
            QRect centred(QPoint(0, 0), design.Rect().size());
            if (const QScreen *primary = QGuiApplication::primaryScreen()) {
                const QRect area = primary->availableGeometry();
                centred.moveCenter(area.center());
                // A design size taller than the screen would centre with its top above the edge,
                // 1200 on 1040 at -80, so the corner is held at the area's top left.
                centred.moveTopLeft(
                    QPoint(std::max(centred.left(), area.left()), std::max(centred.top(), area.top())));
            }
            window.move(centred.topLeft());
            window.resize(centred.size());
        }
    }
    // Set after the bounds, so that they stay the normal geometry the window returns to. A stored
    // false does not undo a maximized window.
    if (params.Maximized && Ini.ReadBool(section, TKey{section, base, MaximizedSuffix}.Name(), false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    LoadRows(FormRows, params, Ini, section, base, window);
    LoadBasic(Ini, section, base, window, params.BasicParams);
    LoadFont(Ini, section, base, window, params.Font);
}

void TQHFormIniStorage::StoreForm(TQHMemIniFile &Ini) const
{
    const TQHFormStorageParams &params = FParamsToStore.Form;
    const QString section = ExpandedSection();
    const QString base = ExpandedKeyPrefix() + section;
    QWidget &window = *FForm;
    bool bounds = true;
    if (params.Maximized) {
        // While maximized the bounds of the restored window stay in the file.
        const bool maximized = window.isMaximized();
        Ini.WriteBool(section, TKey{section, base, MaximizedSuffix}.Name(), maximized);
        bounds = !maximized;
    }
    StoreBasic(Ini, section, base, window, params.BasicParams, bounds);
    StoreRows(FormRows, params, Ini, section, base, window);
    StoreFont(Ini, section, base, window, params.Font);
}

void TQHFormIniStorage::LoadControl(const TQHMemIniFile &Ini, QWidget *Control) const
{
    const QString section = ExpandedSection();
    const QString Base = ExpandedKeyPrefix() + Control->objectName();
    // Target is the control in its own class, or a TMemo; Control is the plain widget for the
    // values the kinds share. The kind's rows load first, then bounds, basic values and font. A
    // control of no stored kind is passed over, as VisitKind then calls nothing.
    VisitKind(*Control, FParamsToLoad, [&](const auto &Rows, const auto &Params, auto &Target) {
        LoadRows(Rows, Params, Ini, section, Base, Target);
        LoadBounds(Ini, section, Base, *Control, Params.BasicParams);
        LoadBasic(Ini, section, Base, *Control, Params.BasicParams);
        LoadFont(Ini, section, Base, *Control, Params.Font);
    });
}

void TQHFormIniStorage::StoreControl(TQHMemIniFile &Ini, QWidget *Control) const
{
    const QString section = ExpandedSection();
    const QString Base = ExpandedKeyPrefix() + Control->objectName();
    VisitKind(*Control, FParamsToStore, [&](const auto &Rows, const auto &Params, const auto &Target) {
        StoreRows(Rows, Params, Ini, section, Base, Target);
        StoreBasic(Ini, section, Base, *Control, Params.BasicParams, true);
        StoreFont(Ini, section, Base, *Control, Params.Font);
    });
}

void TQHFormIniStorage::Store()
{
    // A close is often followed by the window's destruction, and both come here; the flag makes
    // the second do nothing. It is set before the save, so a failed save is not tried again.
    if (FStored)
        return;
    FStored = true;
    // Nobody waits to hear of a failure here: the window is going away.
    try {
        SaveToFile();
    } catch (const std::exception &error) {
        qWarning("The state of %s was not stored: %s", qPrintable(ExpandedSection()), error.what());
    }
    // Also stops later calls of LoadFromFile and SaveToFile from touching the file, since CanStore
    // tests it.
    FEnabled = false;
}

bool TQHFormIniStorage::eventFilter(QObject *Watched, QEvent *Event)
{
    // The event is delivered by hand so that its outcome is known before storing: a close that the
    // window refuses stores nothing. Returning true keeps Qt from delivering it a second time.
    if (Watched == FForm && Event->type() == QEvent::Close) {
        // The window's own close handling runs first; an accepted close stores.
        Watched->event(Event);
        if (Event->isAccepted())
            Store();
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
