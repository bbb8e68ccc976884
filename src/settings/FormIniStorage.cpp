/*
 * Keeps the state of a window and its named child widgets in an INI file. LoadFromFile and
 * SaveToFile handle the window first and then the controls in the order of their names, choosing
 * the properties by two separate parameter sets; TValueIo does the part that all of them have in
 * common. Single values are read with the widget's present value as the default, the maximized
 * flag aside, so a key the file lacks changes nothing. An event filter saves once, when the window
 * accepts a close, and destruction of the window is the fallback.
 */
#include "settings/FormIniStorage.h"

#include "color/TextHelpers.h"
#include "controls/Canvas.h"
#include "settings/MemIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <cstdlib>

// Qt has no counterpart of Tag, ShowHint, the help fields and a sorted combo
// box: they travel as dynamic properties of these names.
namespace {

constexpr char TagProperty[] = "Tag";
// Unset counts as true wherever this property is read, whereas an unset Tag or help field reads as
// 0 or as an empty text and an unset Sorted as false.
constexpr char ShowHintProperty[] = "ShowHint";
constexpr char HelpTypeProperty[] = "HelpType";
constexpr char HelpKeywordProperty[] = "HelpKeyword";
constexpr char HelpContextProperty[] = "HelpContext";
constexpr char SortedProperty[] = "Sorted";

// A QLineEdit's own "no limit" length.
constexpr int NoMaxLength = 32767;

// Coordinates beyond this are taken for damage, not for a place on a screen.
constexpr int SaneCoordinate = 1000000;

// Decides which cast and which parameter group LoadControl and StoreControl use. A ckNone widget
// is listed by name but gets no keys.
enum TControlKind { ckNone, ckCheckBox, ckComboBox, ckEdit, ckRadioButton, ckMemo };

// The first matching kind in the fixed order; subclasses count as their base.
TControlKind KindOf(const QWidget *Control)
{
    // LoadControl and StoreControl use static_cast on the strength of this answer, so a kind may
    // be returned only after its qobject_cast has succeeded.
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
    // Labels, push buttons and plain containers end here. VisitControls still descends into them,
    // so the edits on a panel are stored although the panel is not.
    return ckNone;
}

// Controls without a name, and Qt's own inner widgets ("qt_..."), have no keys.
bool HasStorableName(const QWidget *Control)
{
    // The line edit inside a spin box, "qt_spinbox_lineedit", is an example of the second sort;
    // its name would be the same in every spin box and could not serve as a key.
    const QString Name = Control->objectName();
    return !Name.isEmpty() && !Name.startsWith(QLatin1String("qt_"));
}

// Depth-first over the widgets inside Parent (child windows are not inside);
// Visit returns true to stop.
template <typename TVisit> bool VisitControls(const QWidget *Parent, TVisit &&Visit)
{
    // The live child list is walked, so Visit must not create or delete widgets. That is why
    // loading first collects names and only then changes controls.
    for (QObject *Child : Parent->children()) {
        auto *Control = qobject_cast<QWidget *>(Child);
        if (!Control || Control->isWindow())
            continue;
        // A widget without a storable name is only passed over itself; the recursion below still
        // finds a named edit inside an unnamed panel.
        if (HasStorableName(Control) && Visit(Control))
            return true;
        if (VisitControls(Control, Visit))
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
    // Widened before abs, because the absolute value of the smallest int does not fit an int.
    return std::abs(static_cast<long long>(Value)) <= SaneCoordinate;
}

// The text-entry colour of an edit, a combo box or a memo.
TColor BaseColor(const QWidget *Control)
{
    return FromQColor(Control->palette().color(QPalette::Base));
}

void SetPaletteColor(QWidget *Control, QPalette::ColorRole Role, TColor Color)
{
    // An explicitly set colour no longer follows the parent or the application palette, which is
    // why callers come here only when the colour really differs.
    QPalette Palette = Control->palette();
    Palette.setColor(Role, ToQColor(Color));
    Control->setPalette(Palette);
}

TFontStyles StylesOf(const QFont &Font)
{
    TFontStyles Styles;
    if (Font.bold())
        Styles |= fsBold;
    if (Font.italic())
        Styles |= fsItalic;
    if (Font.underline())
        Styles |= fsUnderline;
    if (Font.strikeOut())
        Styles |= fsStrikeOut;
    return Styles;
}

bool IsExplicitlyHidden(const QWidget *Control)
{
    // A new child widget counts as hidden until its window is first shown. Only the second
    // attribute tells this from a hide() call; without it, a save before the first show would
    // record every control as invisible.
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
        return {Control->x(), Control->y(), Control->width(), Control->height()};
    }
    bool IsSane() const { return ::IsSane(Left) && ::IsSane(Top) && ::IsSane(Width) && ::IsSane(Height); }
    // Call this only after IsSane: QRect keeps its right edge as Left + Width - 1, which overflows
    // for a Left of 2147483647 and a Width of 100.
    QRect Rect() const { return QRect(Left, Top, Width, Height); }
    friend bool operator==(const TBounds &, const TBounds &) = default;
};

// Reads and writes the values of one control, or of the window, under keys
// Base + suffix in one section.
class TValueIo {
public:
    // Base is the key prefix followed by a control's name or, for the window, by the section name.
    // With Base "Main_Edit1", Key(".Width") gives "Main_Edit1.Width".
    TValueIo(const QString &Section, const QString &Base) : FSection(Section), FBase(Base) {}

    QString Key(const char *Suffix) const { return FBase + QLatin1String(Suffix); }

    void StoreBasic(TQHMemIniFile &Ini, const QWidget *Control, const TQHControlBasicStorageParams &Params,
                    bool Bounds) const
    {
        // False leaves the four bounds keys as they are in Ini; StoreForm asks for this while the
        // window is maximized.
        if (Bounds) {
            if (Params.Width)
                Ini.WriteInteger(FSection, Key(".Width"), Control->width());
            if (Params.Height)
                Ini.WriteInteger(FSection, Key(".Height"), Control->height());
            if (Params.Left)
                Ini.WriteInteger(FSection, Key(".Left"), Control->x());
            if (Params.Top)
                Ini.WriteInteger(FSection, Key(".Top"), Control->y());
        }
        // The attribute records a setEnabled(false) on this very widget. isEnabled() is also false
        // under a disabled parent, and storing that would disable the child in its own right at
        // the next load.
        if (Params.Enabled)
            Ini.WriteBool(FSection, Key(".Enabled"), !Control->testAttribute(Qt::WA_ForceDisabled));
        if (Params.Hint)
            Ini.WriteString(FSection, Key(".Hint"), Control->toolTip());
        if (Params.ShowHint)
            Ini.WriteBool(FSection, Key(".ShowHint"),
                          Control->property(ShowHintProperty).toBool() ||
                              !Control->property(ShowHintProperty).isValid());
        if (Params.Tag)
            Ini.WriteInteger(FSection, Key(".Tag"), Control->property(TagProperty).toInt());
        if (Params.Visible)
            Ini.WriteBool(FSection, Key(".Visible"), !IsExplicitlyHidden(Control));
        if (Params.HelpContext)
            Ini.WriteInteger(FSection, Key(".HelpContext"), Control->property(HelpContextProperty).toInt());
        if (Params.HelpKeyword)
            Ini.WriteString(FSection, Key(".HelpKeyword"), Control->property(HelpKeywordProperty).toString());
        if (Params.HelpType)
            Ini.WriteInteger(FSection, Key(".HelpType"), Control->property(HelpTypeProperty).toInt());
    }

    // The bounds the file asks for, starting from the control's present ones.
    TBounds ReadBounds(const TQHMemIniFile &Ini, const QWidget *Control,
                       const TQHControlBasicStorageParams &Params) const
    {
        // Each side is taken on its own: if only ".Left" is selected or present, the other three
        // keep the control's values. LoadForm compares the result with the present bounds to learn
        // whether the file asks for a change at all.
        TBounds Bounds = TBounds::Of(Control);
        if (Params.Width)
            Bounds.Width = Ini.ReadInteger(FSection, Key(".Width"), Bounds.Width);
        if (Params.Height)
            Bounds.Height = Ini.ReadInteger(FSection, Key(".Height"), Bounds.Height);
        if (Params.Left)
            Bounds.Left = Ini.ReadInteger(FSection, Key(".Left"), Bounds.Left);
        if (Params.Top)
            Bounds.Top = Ini.ReadInteger(FSection, Key(".Top"), Bounds.Top);
        return Bounds;
    }

    void LoadBasic(const TQHMemIniFile &Ini, QWidget *Control, const TQHControlBasicStorageParams &Params,
                   bool Bounds) const
    {
        if (Bounds) {
            const TBounds Wanted = ReadBounds(Ini, Control, Params);
            // One wild number discards all four, so a control is never placed by a mixture of
            // stored and damaged values.
            if (Wanted.IsSane()) {
                const QRect Rect = Wanted.Rect();
                if (Rect.topLeft() != Control->pos())
                    Control->move(Rect.topLeft());
                // A sane value may still be negative: a stored width of -5 with a height of 20 is
                // raised to 0 by 20.
                if (Rect.size() != Control->size())
                    Control->resize(Rect.size().expandedTo(QSize(0, 0)));
            }
        }
        if (Params.Enabled) {
            const bool Enabled = !Control->testAttribute(Qt::WA_ForceDisabled);
            const bool Value = Ini.ReadBool(FSection, Key(".Enabled"), Enabled);
            if (Value != Enabled)
                Control->setEnabled(Value);
        }
        if (Params.Hint)
            Control->setToolTip(Ini.ReadString(FSection, Key(".Hint"), Control->toolTip()));
        if (Params.ShowHint) {
            const QVariant Current = Control->property(ShowHintProperty);
            Control->setProperty(ShowHintProperty, Ini.ReadBool(FSection, Key(".ShowHint"),
                                                                !Current.isValid() || Current.toBool()));
        }
        if (Params.Tag)
            Control->setProperty(
                TagProperty, Ini.ReadInteger(FSection, Key(".Tag"), Control->property(TagProperty).toInt()));
        if (Params.Visible) {
            const bool Visible = !IsExplicitlyHidden(Control);
            // setVisible is called only on a difference, because the call itself marks the widget
            // as explicitly shown or hidden. For a window that has not been shown yet, a stored
            // true therefore does not bring it up during the load.
            const bool Value = Ini.ReadBool(FSection, Key(".Visible"), Visible);
            if (Value != Visible)
                Control->setVisible(Value);
        }
        if (Params.HelpContext)
            Control->setProperty(HelpContextProperty,
                                 Ini.ReadInteger(FSection, Key(".HelpContext"),
                                                 Control->property(HelpContextProperty).toInt()));
        if (Params.HelpKeyword)
            Control->setProperty(HelpKeywordProperty,
                                 Ini.ReadString(FSection, Key(".HelpKeyword"),
                                                Control->property(HelpKeywordProperty).toString()));
        if (Params.HelpType)
            Control->setProperty(
                HelpTypeProperty,
                Ini.ReadInteger(FSection, Key(".HelpType"), Control->property(HelpTypeProperty).toInt()));
    }

    void StoreFont(TQHMemIniFile &Ini, const QWidget *Control, const TQHFontStorageParams &Params) const
    {
        const QFont Font = Control->font();
        if (Params.Name)
            Ini.WriteString(FSection, Key(".Font.Name"), Font.family());
        if (Params.Color)
            Ini.WriteColor(FSection, Key(".Font.Color"),
                           FromQColor(Control->palette().color(Control->foregroundRole())));
        // A font set in pixels reports -1 here. LoadFont accepts 1 to 1000 only, so that value
        // leaves the size alone on the way back.
        if (Params.Size)
            Ini.WriteInteger(FSection, Key(".Font.Size"), Font.pointSize());
        if (Params.Style)
            Ini.WriteFontStyle(FSection, Key(".Font.Style"), StylesOf(Font));
    }

    void LoadFont(const TQHMemIniFile &Ini, QWidget *Control, const TQHFontStorageParams &Params) const
    {
        // Changes gather in a copy that is set once at the end and only if it differs, so the
        // widget is not laid out again for each property and an untouched font goes on following
        // its parent.
        QFont Font = Control->font();
        if (Params.Name) {
            const QString Name = Ini.ReadString(FSection, Key(".Font.Name"), Font.family());
            if (!Name.isEmpty())
                Font.setFamily(Name);
        }
        if (Params.Color) {
            const TColor Current = FromQColor(Control->palette().color(Control->foregroundRole()));
            const TColor Color = Ini.ReadColor(FSection, Key(".Font.Color"), Current);
            if (Color != Current)
                SetPaletteColor(Control, Control->foregroundRole(), Color);
        }
        if (Params.Size) {
            const int Size = Ini.ReadInteger(FSection, Key(".Font.Size"), Font.pointSize());
            if (Size > 0 && Size <= 1000)
                Font.setPointSize(Size);
        }
        if (Params.Style) {
            // The stored set replaces all four styles and is not added to them: fsBold alone turns
            // an italic font into a bold upright one.
            const TFontStyles Styles = Ini.ReadFontStyle(FSection, Key(".Font.Style"), StylesOf(Font));
            Font.setBold(Styles.testFlag(fsBold));
            Font.setItalic(Styles.testFlag(fsItalic));
            Font.setUnderline(Styles.testFlag(fsUnderline));
            Font.setStrikeOut(Styles.testFlag(fsStrikeOut));
        }
        if (Font != Control->font())
            Control->setFont(Font);
    }

    void StoreBaseColor(TQHMemIniFile &Ini, const QWidget *Control) const
    {
        Ini.WriteColor(FSection, Key(".Color"), BaseColor(Control));
    }

    void LoadBaseColor(const TQHMemIniFile &Ini, QWidget *Control) const
    {
        const TColor Current = BaseColor(Control);
        const TColor Color = Ini.ReadColor(FSection, Key(".Color"), Current);
        if (Color != Current)
            SetPaletteColor(Control, QPalette::Base, Color);
    }

private:
    QString FSection;
    QString FBase;
};

// The file's numbers differ from Qt's, where PartiallyChecked is 1 and Checked is 2. A plain cast
// would swap the two, so both directions go through this function and StateOf.
Qt::CheckState CheckStateOf(int State)
{
    return State == 1 ? Qt::Checked : State == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int StateOf(Qt::CheckState State)
{
    return State == Qt::Checked ? 1 : State == Qt::PartiallyChecked ? 2 : 0;
}

// Only the texts are taken. Icons and user data of the items are not stored, and a list that is
// replaced on loading comes back without them.
QStringList ItemsOf(const QComboBox *Box)
{
    QStringList Items;
    Items.reserve(Box->count());
    for (int Index = 0; Index < Box->count(); ++Index)
        Items << Box->itemText(Index);
    return Items;
}

QString MemoText(const QWidget *Memo)
{
    // Memo must be a widget that KindOf calls ckMemo: what is not a QPlainTextEdit is then a
    // QTextEdit. The other memo helpers count on the same.
    if (const auto *Plain = qobject_cast<const QPlainTextEdit *>(Memo))
        return Plain->toPlainText();
    return qobject_cast<const QTextEdit *>(Memo)->toPlainText();
}

// A memo's lines: no lines for an empty text, as a list of lines has it.
QStringList MemoLines(const QWidget *Memo)
{
    // Splitting an empty text would give one empty line. Inner empty lines are kept, so "a", a
    // blank line and "b" make three entries, and SetMemoLines joins them back to the same text.
    const QString Text = MemoText(Memo);
    return Text.isEmpty() ? QStringList() : Text.split(u'\n');
}

void SetMemoLines(QWidget *Memo, const QStringList &Lines)
{
    // setPlainText drops formatting and the undo history, so LoadControl calls this only when the
    // lines have changed.
    const QString Text = Lines.join(u'\n');
    if (auto *Plain = qobject_cast<QPlainTextEdit *>(Memo))
        Plain->setPlainText(Text);
    else
        qobject_cast<QTextEdit *>(Memo)->setPlainText(Text);
}

// Every mode but NoWrap counts as wrapping; the file holds a yes or no and cannot tell a
// QTextEdit's fixed wrap widths from WidgetWidth.
bool MemoWraps(const QWidget *Memo)
{
    if (const auto *Plain = qobject_cast<const QPlainTextEdit *>(Memo))
        return Plain->lineWrapMode() != QPlainTextEdit::NoWrap;
    return qobject_cast<const QTextEdit *>(Memo)->lineWrapMode() != QTextEdit::NoWrap;
}

void SetMemoWraps(QWidget *Memo, bool Wrap)
{
    if (auto *Plain = qobject_cast<QPlainTextEdit *>(Memo))
        Plain->setLineWrapMode(Wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    else
        qobject_cast<QTextEdit *>(Memo)->setLineWrapMode(Wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void SetNumbersOnly(QLineEdit *Edit, bool NumbersOnly)
{
    // The hint is also the stored state: StoreControl and LoadControl read NumbersOnly back from
    // it and not from the validator.
    Edit->setInputMethodHints(NumbersOnly ? Edit->inputMethodHints() | Qt::ImhDigitsOnly
                                          : Edit->inputMethodHints() & ~Qt::ImhDigitsOnly);
    // The validator is known by its object name, so repeated calls do not pile up validators, and
    // switching off removes only the one made here and not one the program set itself.
    auto *Digits =
        Edit->findChild<QObject *>(QStringLiteral("NumbersOnlyValidator"), Qt::FindDirectChildrenOnly);
    if (NumbersOnly && !Digits) {
        // Empty text and digits pass, a sign or a decimal point does not: "12" can be typed, "-1"
        // cannot. A validator restrains typing only; setText gets past it.
        auto *Validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit);
        Validator->setObjectName(QStringLiteral("NumbersOnlyValidator"));
        Edit->setValidator(Validator);
    } else if (!NumbersOnly && Digits) {
        // Detached before it is deleted, so the edit is never left with a validator that is gone.
        Edit->setValidator(nullptr);
        delete Digits;
    }
}

// A screen's usable area with its place, for the reachability test.
QList<QRect> ScreenAreas()
{
    QList<QRect> Areas;
    for (const QScreen *Screen : QGuiApplication::screens())
        Areas << Screen->availableGeometry();
    return Areas;
}

} // namespace

// The switch has no default label, so that a compiler can warn when an enumerator is added; a
// value outside the list ends up as Ansi.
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

// Tells whether a user could still grab the window by its top strip. On one area of 1920 by 1040
// at the origin, a window 800 wide at x 1800 shows 120 pixels and passes; at x 1850 it shows 70
// and fails.
bool IsReachableWindowBounds(const QRect &Bounds, const QList<QRect> &ScreenAreas)
{
    constexpr int MinSide = 50;
    constexpr int TitleStrip = 32;
    constexpr int MinVisibleWidth = 100;
    constexpr int MinVisibleHeight = 16;
    // Comes first because the rectangle arithmetic below could overflow on wild numbers.
    if (!IsSane(Bounds.x()) || !IsSane(Bounds.y()) || !IsSane(Bounds.width()) || !IsSane(Bounds.height()))
        return false;
    if (Bounds.width() < MinSide || Bounds.height() < MinSide)
        return false;
    // Without screens there is nothing to measure against, so bounds that passed the checks above
    // are accepted.
    if (ScreenAreas.isEmpty())
        return true;
    QRect Desktop;
    // The union is the bounding rectangle of all areas, gaps included. It limits only the size, to
    // twice the desktop each way; the place is judged area by area.
    for (const QRect &Area : ScreenAreas)
        Desktop |= Area;
    if (Bounds.width() > 2 * Desktop.width() || Bounds.height() > 2 * Desktop.height())
        return false;
    const QRect Strip(Bounds.x(), Bounds.y(), Bounds.width(), TitleStrip);
    for (const QRect &Area : ScreenAreas) {
        const QRect Seen = Strip & Area;
        // A single area has to show enough: a strip 120 wide split 60 and 60 between two screens
        // fails. A window narrower than 100 must be visible over its whole width. Of the 32 rows
        // 16 suffice, so with the area starting at 0 a top of -16 passes and -17 does not.
        if (Seen.width() >= std::min(MinVisibleWidth, Bounds.width()) && Seen.height() >= MinVisibleHeight)
            return true;
    }
    return false;
}

// File name and section are kept with their placeholders and expanded anew at each load or save,
// so a window set or renamed later is still respected. The executable path, in contrast, is taken
// once, here.
TQHFormIniStorage::TQHFormIniStorage(QObject *Owner)
    : QObject(Owner),
      FFileName(QStringLiteral("<ExeDir>") + QDir::separator() + QStringLiteral("<ExeName>.ini")),
      FSection(QStringLiteral("<FormName>")), FExeFilePath(QCoreApplication::applicationFilePath())
{
    // An owner that is a child widget or no widget at all is not taken as the form; SetForm has to
    // be called then.
    if (auto *Window = qobject_cast<QWidget *>(Owner); Window && Window->isWindow())
        SetForm(Window);
}

TQHFormIniStorage::~TQHFormIniStorage() = default;

void TQHFormIniStorage::SetForm(QWidget *Value)
{
    // Setting the same window again would otherwise connect the destroyed handler a second time.
    if (FForm == Value)
        return;
    if (FForm) {
        // The former window must not trigger a save any more. The handler is a lambda that cannot
        // be named, so disconnect removes all connections from that signal to this object.
        FForm->removeEventFilter(this);
        disconnect(FForm, &QObject::destroyed, this, nullptr);
    }
    FForm = Value;
    if (FForm) {
        FForm->installEventFilter(this);
        // A window destroyed without being closed stores its state first; its
        // controls still exist when the signal comes.
        connect(FForm, &QObject::destroyed, this, [this] {
            // Must run before FForm is cleared, since CanStore refuses without a form. After an
            // accepted close it does nothing.
            StoreOnce();
            FForm = nullptr;
        });
    }
}

// For "/opt/app/tool.exe" the name is "tool" and the folder "/opt/app", so
// "<ExeDir>/<ExeName>.ini" gives "/opt/app/tool.ini". Case does not matter in the placeholders,
// and without a form "<FormName>" becomes empty.
QString TQHFormIniStorage::ExpandPlaceholders(QString Text) const
{
    const QFileInfo Exe(FExeFilePath);
    QString ExeName = Exe.fileName();
    if (const qsizetype Dot = ExeName.lastIndexOf(u'.'); Dot >= 0)
        ExeName.truncate(Dot);
    QString ExeDir = QDir::toNativeSeparators(Exe.path());
    // Templates bring their own separator, so a closing one is taken off: on Windows "C:\" becomes
    // "C:".
    if (ExeDir.size() > 1 && (ExeDir.endsWith(u'/') || ExeDir.endsWith(QDir::separator())))
        ExeDir.chop(1);
    Text.replace(QStringLiteral("<ExeName>"), ExeName, Qt::CaseInsensitive);
    Text.replace(QStringLiteral("<ExeDir>"), ExeDir, Qt::CaseInsensitive);
    Text.replace(QStringLiteral("<FormName>"), FForm ? FForm->objectName() : QString(), Qt::CaseInsensitive);
    return Text;
}

QString TQHFormIniStorage::ExpandedFileName() const
{
    // Trimmed before the expansion, so that only the template loses its outer blanks and not a
    // folder name that is put into it.
    return ExpandPlaceholders(TrimBlanks(FFileName));
}

QString TQHFormIniStorage::ExpandedSection() const
{
    return ExpandPlaceholders(TrimBlanks(FSection));
}

QString TQHFormIniStorage::ExpandedKeyPrefix() const
{
    // Trimming comes first, or outer blanks would turn into underscores: " My app " gives
    // "My_app". Placeholders are not expanded in the prefix.
    return TrimBlanks(FKeyPrefix).replace(u' ', u'_');
}

bool TQHFormIniStorage::CanStore() const
{
    // Guards loading as well as saving. StoreOnce clears FEnabled, after which both leave the file
    // and the controls alone.
    return FEnabled && FForm && !TrimBlanks(FFileName).isEmpty();
}

QStringList TQHFormIniStorage::BuildControlList() const
{
    // Names and not pointers are returned. Two controls of the same name give two entries, and
    // FindControlByName leads both to the one it meets first.
    QStringList Names;
    if (!FForm)
        return Names;
    VisitControls(FForm, [&Names](QWidget *Control) {
        Names << Control->objectName();
        return false;
    });
    // Names that differ only in case compare as equal here and stay in the order of the walk,
    // which keeps the result the same from run to run.
    std::stable_sort(Names.begin(), Names.end(), [](const QString &A, const QString &B) {
        return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    return Names;
}

QWidget *TQHFormIniStorage::FindControlByName(const QString &Name) const
{
    QWidget *Found = nullptr;
    if (FForm)
        VisitControls(FForm, [&](QWidget *Control) {
            // The comparison minds case, unlike the sort, so "edit1" and "Edit1" are two controls.
            if (Control->objectName() != Name)
                return false;
            Found = Control;
            return true;
        });
    return Found;
}

void TQHFormIniStorage::LoadFromFile()
{
    emit BeforeLoadIni(this);
    // Setting values can fire change handlers. If one of them calls SaveToFile, the half-loaded
    // state must not overwrite the file, so saving is refused while this is set.
    FLoading = true;
    try {
        if (CanStore()) {
            const TQHMemIniFile Ini(ExpandedFileName(), Encoding());
            LoadForm(Ini);
            // Each control is looked up when its turn comes, because a handler run by an earlier
            // value may have deleted it; a kept pointer would dangle.
            for (const QString &Name : BuildControlList())
                if (QWidget *Control = FindControlByName(Name))
                    LoadControl(Ini, Control);
        }
    } catch (...) {
        // Listeners get the closing signal after a failure too, still with FLoading set so that a
        // save from them is ignored. The exception then goes on to the caller.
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
    TQHMemIniFile Ini(ExpandedFileName(), Encoding());
    StoreForm(Ini);
    for (const QString &Name : BuildControlList()) {
        QWidget *Control = FindControlByName(Name);
        if (!Control)
            continue;
        // Buttons that a button group manages belong to the group, not to the window.
        if (auto *Radio = qobject_cast<QRadioButton *>(Control); Radio && Radio->group())
            continue;
        StoreControl(Ini, Control);
    }
    // All values gather in Ini before this one call; an exception on the way skips it.
    Ini.UpdateFile();
}

void TQHFormIniStorage::LoadForm(const TQHMemIniFile &Ini)
{
    const TQHFormStorageParams &Params = FParamsToLoad.Form;
    const QString Section = ExpandedSection();
    // The window's keys start with the section name and not with its object name: section
    // "MainForm" and an empty prefix give "MainForm.Left".
    const TValueIo Io(Section, ExpandedKeyPrefix() + Section);
    QWidget *Window = FForm;

    // A place no screen shows, or an absurd size, gives the design size centred
    // on the primary screen instead.
    const TBounds Design = TBounds::Of(Window);
    const TBounds Wanted = Io.ReadBounds(Ini, Window, Params.BasicParams);
    // Equal bounds mean that the file asks for nothing new. The window is then not moved, and the
    // system remains free to place it.
    if (Wanted != Design) {
        // IsSane has to be tested first, since Rect() may overflow on unchecked numbers.
        if (Wanted.IsSane() && IsReachableWindowBounds(Wanted.Rect(), ScreenAreas())) {
            Window->move(Wanted.Rect().topLeft());
            Window->resize(Wanted.Rect().size());
        } else {
            QRect Centred(QPoint(0, 0), Design.Rect().size());
            if (const QScreen *Primary = QGuiApplication::primaryScreen()) {
                const QRect Area = Primary->availableGeometry();
                // For a design size of 800 by 600 on an area of 1920 by 1040 the centre is (959,
                // 519) and the top left corner becomes (560, 220).
                Centred.moveCenter(Area.center());
                // A window larger than the area would start off the screen: at a width of 2000 the
                // left edge comes out as -40 and is raised to 0, which keeps the title bar in
                // reach.
                Centred.moveTopLeft(
                    QPoint(std::max(Centred.left(), Area.left()), std::max(Centred.top(), Area.top())));
            }
            Window->move(Centred.topLeft());
            Window->resize(Centred.size());
        }
    }
    // Applied after the bounds, so that un-maximizing returns to the stored size. The flag is only
    // ever added: a stored false does not restore a window that is maximized already.
    if (Params.Maximized && Ini.ReadBool(Section, Io.Key(".Maximized"), false))
        Window->setWindowState(Window->windowState() | Qt::WindowMaximized);
    if (Params.BiDiMode) {
        // Saving writes 0 or 1, but 0 to 3 are accepted: 0 is left to right and the others all
        // mean right to left. Values outside that range are ignored.
        const int Current = Window->layoutDirection() == Qt::RightToLeft ? 1 : 0;
        const int Mode = Ini.ReadInteger(Section, Io.Key(".BiDiMode"), Current);
        if (Mode != Current && Mode >= 0 && Mode <= 3)
            Window->setLayoutDirection(Mode == 0 ? Qt::LeftToRight : Qt::RightToLeft);
    }
    if (Params.Caption)
        Window->setWindowTitle(Ini.ReadString(Section, Io.Key(".Caption"), Window->windowTitle()));
    if (Params.Color) {
        const TColor Current = FromQColor(Window->palette().color(QPalette::Window));
        const TColor Color = Ini.ReadColor(Section, Io.Key(".Color"), Current);
        if (Color != Current)
            SetPaletteColor(Window, QPalette::Window, Color);
    }
    // The bounds are settled above.
    Io.LoadBasic(Ini, Window, Params.BasicParams, false);
    Io.LoadFont(Ini, Window, Params.Font);
}

void TQHFormIniStorage::StoreForm(TQHMemIniFile &Ini) const
{
    const TQHFormStorageParams &Params = FParamsToStore.Form;
    const QString Section = ExpandedSection();
    const TValueIo Io(Section, ExpandedKeyPrefix() + Section);
    const QWidget *Window = FForm;
    if (Params.Maximized) {
        // While maximized the bounds of the restored window stay in the file.
        const bool Maximized = Window->isMaximized();
        Ini.WriteBool(Section, Io.Key(".Maximized"), Maximized);
        Io.StoreBasic(Ini, Window, Params.BasicParams, !Maximized);
    } else {
        // With the flag not selected, the present bounds are written whatever state the window is
        // in.
        Io.StoreBasic(Ini, Window, Params.BasicParams, true);
    }
    if (Params.BiDiMode)
        Ini.WriteInteger(Section, Io.Key(".BiDiMode"), Window->layoutDirection() == Qt::RightToLeft ? 1 : 0);
    if (Params.Caption)
        Ini.WriteString(Section, Io.Key(".Caption"), Window->windowTitle());
    if (Params.Color)
        Ini.WriteColor(Section, Io.Key(".Color"), FromQColor(Window->palette().color(QPalette::Window)));
    Io.StoreFont(Ini, Window, Params.Font);
}

void TQHFormIniStorage::LoadControl(const TQHMemIniFile &Ini, QWidget *Control) const
{
    const QString Section = ExpandedSection();
    const QString Base = ExpandedKeyPrefix() + Control->objectName();
    const TValueIo Io(Section, Base);
    const TQHStorageParams &P = FParamsToLoad;
    // Each case but ckNone, which returns, sets both pointers, and they are dereferenced after the
    // switch. A new kind has to set them as well.
    const TQHControlBasicStorageParams *Basic = nullptr;
    const TQHFontStorageParams *Font = nullptr;

    switch (KindOf(Control)) {
    case ckCheckBox: {
        auto *Box = static_cast<QCheckBox *>(Control);
        const TQHCheckBoxStorageParams &Params = P.CheckBoxes;
        if (Params.AllowGrayed)
            Box->setTristate(Ini.ReadBool(Section, Io.Key(".AllowGrayed"), Box->isTristate()));
        if (Params.Caption)
            Box->setText(Ini.ReadString(Section, Io.Key(".Caption"), Box->text()));
        if (Params.State) {
            const int State = Ini.ReadInteger(Section, Io.Key(".State"), StateOf(Box->checkState()));
            // Only a tristate box can show the grayed state in Qt: a grayed box
            // becomes tristate whatever ".AllowGrayed" said.
            if (State >= 0 && State <= 2)
                Box->setCheckState(CheckStateOf(State));
        }
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckComboBox: {
        auto *Box = static_cast<QComboBox *>(Control);
        const TQHComboBoxStorageParams &Params = P.ComboBoxes;
        if (Params.Color)
            Io.LoadBaseColor(Ini, Box);
        if (Params.ItemIndex) {
            const int Index = Ini.ReadInteger(Section, Io.Key(".ItemIndex"), Box->currentIndex());
            // -1 is a legal index and clears the selection; an index past the end of the list is
            // ignored.
            if (Index >= -1 && Index < Box->count())
                Box->setCurrentIndex(Index);
        }
        if (Params.Items) {
            const QStringList Before = ItemsOf(Box);
            QStringList Items = Before;
            Ini.ReadStrings(Section + u'.' + Base + QStringLiteral(".Items"), Items, false);
            if (Items != Before) {
                // The selection survives a new list when it still fits.
                const int Index = Box->currentIndex();
                // clear() resets the current index, so it had to be read beforehand. With item 4
                // selected and a new list of three, the box ends with no selection.
                Box->clear();
                Box->addItems(Items);
                Box->setCurrentIndex(Index < Box->count() ? Index : -1);
            }
        }
        if (Params.Sorted) {
            const bool Sorted =
                Ini.ReadBool(Section, Io.Key(".Sorted"), Box->property(SortedProperty).toBool());
            // Qt gives this property no meaning of its own: the list is sorted once here, and
            // items added later are not put in order.
            Box->setProperty(SortedProperty, Sorted);
            if (Sorted)
                Box->model()->sort(0);
        }
        if (Params.Style) {
            // 0 and 1 stand for an editable box, 2 to 4 for a fixed list. Saving knows only 0 and
            // 2, so the finer styles are not kept.
            const int Style = Ini.ReadInteger(Section, Io.Key(".Style"), Box->isEditable() ? 0 : 2);
            if (Style >= 0 && Style <= 4)
                Box->setEditable(Style <= 1);
        }
        if (Params.Text) {
            // Comes after the list and the style, because both decide its effect: an editable box
            // takes any text, a fixed one only selects an item with exactly this text and
            // otherwise keeps its selection.
            const QString Text = Ini.ReadString(Section, Io.Key(".Text"), Box->currentText());
            if (Box->isEditable())
                Box->setEditText(Text);
            else if (const int Index = Box->findText(Text); Index >= 0)
                Box->setCurrentIndex(Index);
        }
        if (Params.TextHint)
            Box->setPlaceholderText(Ini.ReadString(Section, Io.Key(".TextHint"), Box->placeholderText()));
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckEdit: {
        auto *Edit = static_cast<QLineEdit *>(Control);
        const TQHEditStorageParams &Params = P.Edits;
        if (Params.Color)
            Io.LoadBaseColor(Ini, Edit);
        if (Params.MaxLength) {
            // "No limit" is 0 in the file and 32767 in the edit, and is translated both ways, so
            // an unlimited edit compares as equal to a stored 0.
            const int Current = Edit->maxLength() >= NoMaxLength ? 0 : Edit->maxLength();
            const int Length = Ini.ReadInteger(Section, Io.Key(".MaxLength"), Current);
            if (Length >= 0 && Length != Current)
                Edit->setMaxLength(Length == 0 ? NoMaxLength : Length);
        }
        if (Params.NumbersOnly)
            SetNumbersOnly(Edit, Ini.ReadBool(Section, Io.Key(".NumbersOnly"),
                                              Edit->inputMethodHints().testFlag(Qt::ImhDigitsOnly)));
        if (Params.ReadOnly)
            Edit->setReadOnly(Ini.ReadBool(Section, Io.Key(".ReadOnly"), Edit->isReadOnly()));
        // Set after the limit, which therefore already applies: a stored text longer than
        // MaxLength is cut.
        if (Params.Text)
            Edit->setText(Ini.ReadString(Section, Io.Key(".Text"), Edit->text()));
        if (Params.TextHint)
            Edit->setPlaceholderText(Ini.ReadString(Section, Io.Key(".TextHint"), Edit->placeholderText()));
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckRadioButton: {
        auto *Radio = static_cast<QRadioButton *>(Control);
        const TQHRadioButtonStorageParams &Params = P.RadioButtons;
        // Qt does not let the checked button of an exclusive set be unchecked directly. A stored
        // false takes effect on it when a sibling with a stored true is loaded and takes over the
        // check.
        if (Params.Checked)
            Radio->setChecked(Ini.ReadBool(Section, Io.Key(".Checked"), Radio->isChecked()));
        if (Params.Caption)
            Radio->setText(Ini.ReadString(Section, Io.Key(".Caption"), Radio->text()));
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckMemo: {
        const TQHMemoStorageParams &Params = P.Memos;
        if (Params.Color)
            Io.LoadBaseColor(Ini, Control);
        if (Params.WordWrap)
            SetMemoWraps(Control, Ini.ReadBool(Section, Io.Key(".WordWrap"), MemoWraps(Control)));
        if (Params.Lines) {
            const QStringList Before = MemoLines(Control);
            QStringList Lines = Before;
            // The lines have a section of their own, such as "MainForm.Memo1.Lines", apart from
            // the control's other keys.
            Ini.ReadStrings(Section + u'.' + Base + QStringLiteral(".Lines"), Lines, Params.CompressLines);
            if (Lines != Before)
                SetMemoLines(Control, Lines);
        }
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckNone:
        return;
    }
    Io.LoadBasic(Ini, Control, *Basic, true);
    Io.LoadFont(Ini, Control, *Font);
}

void TQHFormIniStorage::StoreControl(TQHMemIniFile &Ini, QWidget *Control) const
{
    // Section, base and suffixes must match those in LoadControl letter for letter; a suffix
    // changed on one side only would silently fall back to the default on loading.
    const QString Section = ExpandedSection();
    const QString Base = ExpandedKeyPrefix() + Control->objectName();
    const TValueIo Io(Section, Base);
    const TQHStorageParams &P = FParamsToStore;
    const TQHControlBasicStorageParams *Basic = nullptr;
    const TQHFontStorageParams *Font = nullptr;

    switch (KindOf(Control)) {
    case ckCheckBox: {
        const auto *Box = static_cast<const QCheckBox *>(Control);
        const TQHCheckBoxStorageParams &Params = P.CheckBoxes;
        if (Params.Caption)
            Ini.WriteString(Section, Io.Key(".Caption"), Box->text());
        if (Params.AllowGrayed)
            Ini.WriteBool(Section, Io.Key(".AllowGrayed"), Box->isTristate());
        if (Params.State)
            Ini.WriteInteger(Section, Io.Key(".State"), StateOf(Box->checkState()));
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckComboBox: {
        const auto *Box = static_cast<const QComboBox *>(Control);
        const TQHComboBoxStorageParams &Params = P.ComboBoxes;
        if (Params.Color)
            Io.StoreBaseColor(Ini, Box);
        if (Params.ItemIndex)
            Ini.WriteInteger(Section, Io.Key(".ItemIndex"), Box->currentIndex());
        if (Params.Items) {
            const QString ItemsSection = Section + u'.' + Base + QStringLiteral(".Items");
            // Emptied first, or a list that shrank from five items to three would leave two old
            // entries behind.
            Ini.EraseSection(ItemsSection);
            Ini.WriteStrings(ItemsSection, ItemsOf(Box), false);
        }
        if (Params.Sorted)
            Ini.WriteBool(Section, Io.Key(".Sorted"), Box->property(SortedProperty).toBool());
        if (Params.Style)
            Ini.WriteInteger(Section, Io.Key(".Style"), Box->isEditable() ? 0 : 2);
        if (Params.Text)
            Ini.WriteString(Section, Io.Key(".Text"), Box->currentText());
        if (Params.TextHint)
            Ini.WriteString(Section, Io.Key(".TextHint"), Box->placeholderText());
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckEdit: {
        const auto *Edit = static_cast<const QLineEdit *>(Control);
        const TQHEditStorageParams &Params = P.Edits;
        if (Params.Color)
            Io.StoreBaseColor(Ini, Edit);
        if (Params.MaxLength)
            Ini.WriteInteger(Section, Io.Key(".MaxLength"),
                             Edit->maxLength() >= NoMaxLength ? 0 : Edit->maxLength());
        if (Params.NumbersOnly)
            Ini.WriteBool(Section, Io.Key(".NumbersOnly"),
                          Edit->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
        if (Params.ReadOnly)
            Ini.WriteBool(Section, Io.Key(".ReadOnly"), Edit->isReadOnly());
        if (Params.Text)
            Ini.WriteString(Section, Io.Key(".Text"), Edit->text());
        if (Params.TextHint)
            Ini.WriteString(Section, Io.Key(".TextHint"), Edit->placeholderText());
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckRadioButton: {
        const auto *Radio = static_cast<const QRadioButton *>(Control);
        const TQHRadioButtonStorageParams &Params = P.RadioButtons;
        if (Params.Caption)
            Ini.WriteString(Section, Io.Key(".Caption"), Radio->text());
        if (Params.Checked)
            Ini.WriteBool(Section, Io.Key(".Checked"), Radio->isChecked());
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckMemo: {
        const TQHMemoStorageParams &Params = P.Memos;
        if (Params.Color)
            Io.StoreBaseColor(Ini, Control);
        if (Params.WordWrap)
            Ini.WriteBool(Section, Io.Key(".WordWrap"), MemoWraps(Control));
        if (Params.Lines) {
            const QString LinesSection = Section + u'.' + Base + QStringLiteral(".Lines");
            // Erased for the same reason as a combo box's items: a shorter text must not keep the
            // tail of the longer one.
            Ini.EraseSection(LinesSection);
            Ini.WriteStrings(LinesSection, MemoLines(Control), Params.CompressLines);
        }
        Basic = &Params.BasicParams;
        Font = &Params.Font;
        break;
    }
    case ckNone:
        return;
    }
    Io.StoreBasic(Ini, Control, *Basic, true);
    Io.StoreFont(Ini, Control, *Font);
}

void TQHFormIniStorage::StoreOnce()
{
    if (FStored)
        return;
    // Set before the save, so that the destruction following a close, or a nested call, does not
    // store again. SetForm does not reset it: this object makes one automatic save, even if the
    // window is shown and closed again.
    FStored = true;
    // Nobody called this to hear of a failure: the window is going away.
    try {
        SaveToFile();
    } catch (const std::exception &) {
    }
    // Only after the save, which CanStore would refuse otherwise.
    FEnabled = false;
}

bool TQHFormIniStorage::eventFilter(QObject *Watched, QEvent *Event)
{
    // Saving before the window has answered would also store, and use up the single save, for a
    // close that its handler then refuses.
    if (Watched == FForm && Event->type() == QEvent::Close) {
        // The window's own close handling runs first; an accepted close stores.
        Watched->event(Event);
        if (Event->isAccepted())
            StoreOnce();
        // The event has already been delivered by hand; returning false would run the window's
        // close handling a second time.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
