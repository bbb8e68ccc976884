/*
 * Lets assistive technology read and operate the program's own controls through Qt's accessibility
 * framework. Once InstallAccessibleControls has registered the factory, Qt passes it a widget with
 * a class name and gets back an adapter for a button, flip panel, panel or swatch strip. The
 * adapters ask the live widget on each call and keep little themselves: the panel text last
 * announced and the ids of the swatch children. In the other direction, the two Notify functions
 * send events when a widget has changed.
 */
#include "controls/AccessibleControls.h"

#include "controls/BasicSpeedButton.h"
#include "controls/Canvas.h"
#include "controls/FlipPanel.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"
#include "controls/SwatchStrip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <vector>

namespace {

// A tool tip may hold HTML, whose tags would otherwise be read aloud. Text that Qt does not take
// for rich text is passed through unchanged.
QString PlainHint(const QWidget &Widget)
{
    const QString tip = Widget.toolTip();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// Gives the shortcut for the letter marked by an ampersand, so "&Open" becomes Alt+O. A caption
// without a mark gives an empty string, which keyBindingsForAction tests for.
QString MnemonicText(const QString &Caption)
{
    return QKeySequence::mnemonic(Caption).toString(QKeySequence::NativeText);
}

// TQHBasicSpeedButton and TQHPngButton: a button named by its accessible
// name, else its caption, else its hint.
class TAccessibleButton : public QAccessibleWidget {
public:
    explicit TAccessibleButton(QWidget *Widget) : QAccessibleWidget(Widget, QAccessible::Button) {}

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            // Tested after stripping, so a caption with nothing left besides its accelerator mark
            // falls through to the hint.
            if (!StripAccelerator(Caption()).isEmpty())
                return StripAccelerator(Caption());
            return PlainHint(*widget());
        case QAccessible::Description:
            // A hint that already serves as the name is not repeated.
            if (widget()->accessibleDescription().isEmpty() && widget()->accessibleName().isEmpty() &&
                StripAccelerator(Caption()).isEmpty())
                return QString();
            // An explicit description wins over the hint. With the caption "Save" and the hint
            // "Save the file", the name is "Save" and the hint becomes the description.
            return widget()->accessibleDescription().isEmpty() ? PlainHint(*widget())
                                                               : widget()->accessibleDescription();
        case QAccessible::Accelerator:
            return MnemonicText(Caption());
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        // A speed button reports being pressed through State(). The checkable, checked and default
        // flags are filled in only on the QAbstractButton path.
        if (const auto *speed = qobject_cast<const TQHBasicSpeedButton *>(widget())) {
            st.pressed = speed->State() == bssDown;
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget())) {
            st.pressed = button->isDown();
            st.checkable = button->isCheckable();
            st.checked = button->isChecked();
            if (const auto *push = qobject_cast<const QPushButton *>(button))
                st.defaultButton = push->isDefault();
        }
        return st;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Qt expects action names in order of preference, so pressing goes before what the base
        // class offers.
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &Name) override
    {
        if (Name != pressAction()) {
            QAccessibleWidget::doAction(Name);
            return;
        }
        // Checked again because a client can ask for the action by name without consulting
        // actionNames, or after the button was disabled.
        if (!widget()->isEnabled())
            return;
        if (auto *speed = qobject_cast<TQHBasicSpeedButton *>(widget()))
            speed->Click();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget()))
            button->click();
    }

    QStringList keyBindingsForAction(const QString &Name) const override
    {
        if (Name == pressAction() && !MnemonicText(Caption()).isEmpty())
            return {MnemonicText(Caption())};
        return QAccessibleWidget::keyBindingsForAction(Name);
    }

private:
    // The two kinds of button keep their caption behind different accessors. Any other widget
    // gives an empty string, which sends text() on to the hint.
    QString Caption() const
    {
        if (const auto *speed = qobject_cast<const TQHBasicSpeedButton *>(widget()))
            return speed->Caption();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget()))
            return button->text();
        return QString();
    }
};

// TQHNxFlipPanel: a group named by its header caption that flips.
class TAccessibleFlipPanel : public QAccessibleWidget {
public:
    explicit TAccessibleFlipPanel(QWidget *Widget) : QAccessibleWidget(Widget, QAccessible::Grouping) {}

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name:
            // The name follows the caption currently shown and so may change with a flip, while
            // the accelerator below is taken from Caption() in both states.
            return widget()->accessibleName().isEmpty() ? StripAccelerator(ShownCaption())
                                                        : widget()->accessibleName();
        case QAccessible::Accelerator:
            return MnemonicText(Panel()->Caption());
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        // Expanded and collapsed are separate flags in QAccessible::State, so both are set, as
        // opposites, from the same live value.
        st.expandable = true;
        st.expanded = Panel()->Expanded();
        st.collapsed = !Panel()->Expanded();
        return st;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Toggling is offered only while the panel allows flipping, and comes first as the
        // preferred action.
        if (Panel()->AllowFlip())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString &Name) override
    {
        if (Name == toggleAction())
            Panel()->Flip();
        else
            QAccessibleWidget::doAction(Name);
    }

    QStringList keyBindingsForAction(const QString &Name) const override
    {
        if (Name == toggleAction() && !MnemonicText(Panel()->Caption()).isEmpty())
            return {MnemonicText(Panel()->Caption())};
        return QAccessibleWidget::keyBindingsForAction(Name);
    }

private:
    // The cast relies on ControlsFactory creating this adapter only under the class name
    // TQHNxFlipPanel.
    TQHNxFlipPanel *Panel() const { return static_cast<TQHNxFlipPanel *>(widget()); }
    // The collapsed caption counts only when the panel is collapsed and that caption is not empty.
    // With "Colours" and "Show colours", an expanded panel gives "Colours" and a collapsed one
    // "Show colours".
    QString ShownCaption() const
    {
        const TQHNxFlipPanel *panel = Panel();
        return !panel->Expanded() && !panel->CaptionCollapsed().isEmpty() ? panel->CaptionCollapsed()
                                                                          : panel->Caption();
    }
};

// TQHBasePanel: with child widgets a pane; without, static text whose text
// is what the panel shows.
class TAccessiblePanel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // FLastText starts as the text shown now, so the first event can report a correct old text.
    explicit TAccessiblePanel(QWidget *Widget)
        : QAccessibleWidget(Widget, QAccessible::StaticText), FLastText(PanelShownText(Widget))
    {
    }

    // Worked out on each call because child widgets can come and go, so it overrides the
    // StaticText passed to the base class. Name, value and text interface all depend on this
    // answer.
    QAccessible::Role role() const override
    {
        return widget()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                   ? QAccessible::Pane
                   : QAccessible::StaticText;
    }

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return role() == QAccessible::StaticText ? PanelShownText(widget()) : QString();
        case QAccessible::Value:
            return role() == QAccessible::StaticText ? PanelShownText(widget()) : QString();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast moves the pointer to the QAccessibleTextInterface base before it turns into
        // void *. Returning plain this would hand the caller the wrong address, as the class has
        // two bases.
        if (Type == QAccessible::TextInterface && role() == QAccessible::StaticText)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    // Read-only text: no selection, no caret.
    void selection(int, int *StartOffset, int *EndOffset) const override
    {
        *StartOffset = 0;
        *EndOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int StartOffset, int EndOffset) const override
    {
        // A negative EndOffset means up to the end, and the clamping keeps start <= end within the
        // text. For "Hue 120", offsets 4 and -1 give "120", while 5 and 3 give an empty string.
        const QString shown = PanelShownText(widget());
        const int start = qBound(0, StartOffset, int(shown.size()));
        const int end = EndOffset < 0 ? int(shown.size()) : qBound(start, EndOffset, int(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return int(PanelShownText(widget()).size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int Offset, int *StartOffset, int *EndOffset) const override
    {
        *StartOffset = Offset;
        *EndOffset = Offset;
        return QString();
    }

    /// Sends the events of a change of the shown text, once per change.
    void ShownTextChanged()
    {
        const QString shown = PanelShownText(widget());
        // Callers may notify after any change that might matter; if the shown text came out the
        // same, nothing is sent.
        if (shown == FLastText)
            return;
        // The whole text is reported as replaced from position 0, not just the part that differs.
        QAccessibleTextUpdateEvent update(widget(), 0, FLastText, shown);
        // Stored before the event goes out, so a nested call made while it is handled finds equal
        // texts and stops.
        FLastText = shown;
        QAccessible::updateAccessibility(&update);
        // An explicit accessible name does not depend on the shown text, so a name event is sent
        // only without one.
        if (widget()->accessibleName().isEmpty()) {
            QAccessibleEvent renamed(widget(), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }

private:
    // The text as last announced, which serves as the old text of the next event.
    QString FLastText;
};

// One swatch of a TSwatchStrip: a button without a widget of its own.
class TAccessibleSwatch : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TAccessibleSwatch(TSwatchStrip *Strip, int Index) : FStrip(Strip), FIndex(Index) {}

    // An adapter can outlive its swatch: the strip may be destroyed or lose entries. With a
    // Count() of 5, the adapter for index 7 is invalid, but becomes valid again if the strip grows
    // past 7.
    bool isValid() const override { return FStrip && FIndex < FStrip->Count(); }
    // A swatch has no QObject, so Qt cannot look its adapter up by object. That is why
    // TAccessibleSwatchStrip registers each one and keeps the id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FStrip ? FStrip->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return FStrip ? QAccessible::queryAccessibleInterface(FStrip.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text Kind) const override
    {
        if (!isValid())
            return QString();
        switch (Kind) {
        case QAccessible::Name:
            return FStrip->SwatchName(FIndex);
        case QAccessible::Help:
        case QAccessible::Description:
            // The caption is given as a description only where it differs from the name, so that
            // it is not read twice.
            return FStrip->CaptionAt(FIndex) == FStrip->SwatchName(FIndex) ? QString()
                                                                           : FStrip->CaptionAt(FIndex);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect cell = FStrip->SwatchRect(FIndex);
        // SwatchRect is relative to the strip, whereas accessibility clients expect screen
        // coordinates.
        return {FStrip->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        // No widget base class fills in a state here, so a flag not set below stays false.
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.focusable = true;
        // Keyboard focus belongs to the strip; the current swatch merely stands for it. focusChild
        // in TAccessibleSwatchStrip uses the same rule, and the two must agree.
        st.focused = FStrip->hasFocus() && FStrip->CurrentIndex() == FIndex;
        st.pressed = FStrip->PressedIndex() == FIndex;
        st.disabled = !FStrip->isEnabled();
        st.invisible = !FStrip->isVisible();
        // A swatch counts as off screen when no part of its cell lies in the visible region, for
        // example when a parent clips it. A hidden strip has an empty region, so its swatches are
        // off screen too.
        st.offscreen = FStrip->visibleRegion().intersected(FStrip->SwatchRect(FIndex)).isEmpty();
        return st;
    }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override
    {
        if (!isValid() || !FStrip->isEnabled())
            return {};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &Name) override
    {
        // The strip may have gone or been disabled since the client fetched the action names.
        if (!isValid() || !FStrip->isEnabled())
            return;
        if (Name == pressAction()) {
            FStrip->Choose(FIndex);
        } else if (Name == setFocusAction()) {
            // The index is set before the focus, so whatever reacts to the focus change already
            // finds this swatch current.
            FStrip->SetCurrentIndex(FIndex);
            FStrip->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int Index() const { return FIndex; }
    const TSwatchStrip *Strip() const { return FStrip; }

private:
    // Becomes null by itself when the strip is destroyed, which isValid() and the accessors rely
    // on.
    QPointer<TSwatchStrip> FStrip;
    int FIndex;
};

// TSwatchStrip: a group of swatch buttons, the current one the focused child.
class TAccessibleSwatchStrip : public QAccessibleWidget {
public:
    explicit TAccessibleSwatchStrip(QWidget *Widget) : QAccessibleWidget(Widget, QAccessible::Grouping) {}

    ~TAccessibleSwatchStrip() override
    {
        // The swatch adapters belong to this object. They are known to Qt only by id, so they are
        // deleted through it here.
        for (QAccessible::Id id : FChildIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Strip()->Title();
        return QAccessibleWidget::text(Kind);
    }

    int childCount() const override { return Strip()->Count(); }

    QAccessibleInterface *child(int Index) const override
    {
        // Also covers childAt, which passes on the result of SwatchAt unchecked: an index outside
        // the strip becomes nullptr.
        if (Index < 0 || Index >= Strip()->Count())
            return nullptr;
        // Adapters are made on demand and in order, so the position in FChildIds equals the swatch
        // index. With one id present, asking for index 3 creates 1, 2 and 3. Ids stay when the
        // strip shrinks and are used again when it grows.
        while (FChildIds.size() <= std::size_t(Index)) {
            auto *swatch = new TAccessibleSwatch(Strip(), int(FChildIds.size()));
            FChildIds.push_back(QAccessible::registerAccessibleInterface(swatch));
        }
        return QAccessible::accessibleInterface(FChildIds[std::size_t(Index)]);
    }

    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        // A foreign or null interface fails the dynamic_cast. Swatches of another strip, or past
        // the current count, are turned away as well, all with -1.
        if (const auto *swatch = dynamic_cast<const TAccessibleSwatch *>(Child);
            swatch && swatch->Strip() == Strip() && swatch->Index() < Strip()->Count())
            return swatch->Index();
        return -1;
    }

    QAccessibleInterface *childAt(int X, int Y) const override
    {
        return child(Strip()->SwatchAt(Strip()->mapFromGlobal(QPoint(X, Y))));
    }

    QAccessibleInterface *focusChild() const override
    {
        // Swatches are not widgets, so the base class cannot find the focused one by itself.
        if (Strip()->hasFocus() && Strip()->CurrentIndex() >= 0)
            return child(Strip()->CurrentIndex());
        return QAccessibleWidget::focusChild();
    }

private:
    TSwatchStrip *Strip() const { return static_cast<TSwatchStrip *>(widget()); }

    // Mutable because child() is const but adds adapters on first request.
    mutable std::vector<QAccessible::Id> FChildIds;
};

QAccessibleInterface *ControlsFactory(const QString &Key, QObject *Object)
{
    // This test is what makes the static_cast below valid, as the factory may be asked about
    // objects that are not widgets.
    if (!Object || !Object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(Object);
    // Qt asks with each class name up the hierarchy, so subclasses match too.
    if (Key == QLatin1String("TQHBasicSpeedButton") || Key == QLatin1String("TQHPngButton"))
        return new TAccessibleButton(widget);
    // The keys must match the class names in the meta-objects, so renaming a control means
    // changing its string here too.
    if (Key == QLatin1String("TQHNxFlipPanel"))
        return new TAccessibleFlipPanel(widget);
    if (Key == QLatin1String("TQHBasePanel"))
        return new TAccessiblePanel(widget);
    if (Key == QLatin1String("TSwatchStrip"))
        return new TAccessibleSwatchStrip(widget);
    // Null tells Qt that this factory has no adapter for the key, and the search goes on.
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // A local static is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Joins the panel's own caption and then its visible, non-empty captions in index order. A caption
// "Hue" with a visible "120" and a hidden "old" gives "Hue 120". A null Panel fails both casts and
// gives an empty string.
QString PanelShownText(const QWidget *Panel)
{
    QStringList parts;
    if (const auto *base = qobject_cast<const TQHBasePanel *>(Panel); base && !base->Caption().isEmpty())
        parts << base->Caption();
    if (const auto *custom = qobject_cast<const TQHCustomPanel *>(Panel)) {
        const TQHPanelCaptions &captions = *custom->Captions();
        for (int i = 0; i < captions.Count(); ++i)
            if (captions[i]->Visible() && !captions[i]->Text().isEmpty())
                parts << captions[i]->Text();
    }
    return parts.join(u' ');
}

void NotifyPanelTextChanged(QWidget *Panel)
{
    // With no client active, this avoids creating an adapter just to announce something.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Panel);
    // A widget without an adapter, or with one of another type, is passed over silently.
    if (auto *panel = dynamic_cast<TAccessiblePanel *>(iface))
        panel->ShownTextChanged();
}

void NotifyFlipPanelFlipped(QWidget *Panel)
{
    if (!QAccessible::isActive())
        return;
    // The state in this event marks which flags changed, not their new values, so both opposites
    // are set. Clients read the values from TAccessibleFlipPanel::state(), so call this after the
    // flip has taken effect.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(Panel, changed);
    QAccessible::updateAccessibility(&event);
}
