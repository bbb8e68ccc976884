#include "app/FormMain.h"
#include "app/KeyCommands.h"
#include "controls/FlipPanel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <set>

// The window is walked as assistive technology and a keyboard user meet it,
// without a list of its widgets, so that every region added later is checked too.

namespace {

QString Describe(const QObject *Object)
{
    QString name = Object->objectName();
    for (const QObject *p = Object->parent(); name.isEmpty() && p; p = p->parent())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("(in %1)").arg(p->objectName());
    return QStringLiteral("%1 %2").arg(QLatin1String(Object->metaObject()->className()), name);
}

// Roles of controls that take input or show a choice.
bool IsInteractiveRole(QAccessible::Role Role)
{
    switch (Role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

// A widget that shows on screen now, within Window.
bool IsShown(const QWidget *Widget, const QWidget *Window)
{
    return Widget->isVisibleTo(Window) && !Widget->isWindow() && Widget->width() > 0 && Widget->height() > 0;
}

// Every interactive control without an accessible name: the accessible tree
// from the window down (tabs and menu bar entries are children there), and
// every widget that takes the focus whatever its role.
QStringList NamelessControls(QWidget *Window)
{
    QStringList found;
    std::set<QObject *> reported;
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *Iface,
                                                                      int Depth) {
        if (!Iface || !Iface->isValid() || Depth > 64)
            return;
        if (QObject *object = Iface->object()) {
            if (object->isWidgetType() && !IsShown(static_cast<QWidget *>(object), Window) &&
                object != Window)
                return;
        }
        const QAccessible::State state = Iface->state();
        if (!state.invisible && IsInteractiveRole(Iface->role()) &&
            Iface->text(QAccessible::Name).trimmed().isEmpty() &&
            (!Iface->object() || reported.insert(Iface->object()).second))
            found << QStringLiteral("%1 (role %2)")
                         .arg(Iface->object()
                                  ? Describe(Iface->object())
                                  : QStringLiteral("child of ") + Describe(Iface->parent()->object()))
                         .arg(int(Iface->role()));
        // The cells of a table are its content, not controls of their own.
        if (Iface->role() == QAccessible::Table || Iface->role() == QAccessible::Tree)
            return;
        for (int i = 0; i < Iface->childCount(); ++i)
            walk(Iface->child(i), Depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(Window), 0);

    for (QWidget *widget : Window->findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !IsShown(widget, Window) || widget->focusProxy())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (iface && iface->text(QAccessible::Name).trimmed().isEmpty() && reported.insert(widget).second)
            found << QStringLiteral("%1 (takes the focus)").arg(Describe(widget));
    }
    return found;
}

// The innermost region a widget lies in: a tab page, a flip panel, a toolbar
// or a pane of a splitter; nullptr outside all of them.
const QWidget *RegionOf(const QWidget *Widget, const QWidget *Window)
{
    for (const QWidget *w = Widget->parentWidget(); w && w != Window; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (qobject_cast<const TQHNxFlipPanel *>(w) || qobject_cast<const QToolBar *>(w))
            return w;
        // A page of a tab widget is a child of its stack.
        if (parent && parent->parentWidget() && qobject_cast<const QTabWidget *>(parent->parentWidget()) &&
            qobject_cast<const QTabWidget *>(parent->parentWidget())->indexOf(const_cast<QWidget *>(w)) >= 0)
            return w;
        if (qobject_cast<const QSplitter *>(parent))
            return w;
    }
    return nullptr;
}

// Whether B may follow A in the tab order: on a later row, or on the same row
// further right. Two widgets share a row when their vertical centres lie
// within half the lower one's height.
bool ComesAfter(const QRect &A, const QRect &B)
{
    const int tolerance = std::max(2, std::min(A.height(), B.height()) / 2);
    const int dy = B.center().y() - A.center().y();
    if (std::abs(dy) <= tolerance)
        return B.center().x() > A.center().x();
    return dy > 0;
}

// The places where the tab order goes against the visual order of a region.
QStringList TabOrderBreaks(QWidget *Window)
{
    std::map<const QWidget *, std::vector<QWidget *>> regions;
    std::set<QWidget *> visited;
    for (QWidget *w = Window->nextInFocusChain(); w && w != Window && visited.insert(w).second;
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !IsShown(w, Window) || w->focusProxy())
            continue;
        if (const QWidget *region = RegionOf(w, Window))
            regions[region].push_back(w);
    }
    QStringList breaks;
    for (const auto &[region, members] : regions) {
        for (std::size_t i = 1; i < members.size(); ++i) {
            const QRect a(members[i - 1]->mapTo(Window, QPoint()), members[i - 1]->size());
            const QRect b(members[i]->mapTo(Window, QPoint()), members[i]->size());
            if (!ComesAfter(a, b))
                breaks << QStringLiteral("in %1: %2 at (%3, %4) before %5 at (%6, %7)")
                              .arg(Describe(region), Describe(members[i - 1]))
                              .arg(a.x())
                              .arg(a.y())
                              .arg(Describe(members[i]))
                              .arg(b.x())
                              .arg(b.y());
        }
    }
    return breaks;
}

// Runs Check once with every page of every tab widget of Window current in
// turn, so that widgets of hidden pages are met as well.
QStringList OnEveryPage(QWidget *Window, const std::function<QStringList(QWidget *)> &Check)
{
    QStringList found = Check(Window);
    for (QTabWidget *tabs : Window->findChildren<QTabWidget *>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current)
                continue;
            tabs->setCurrentIndex(i);
            found << Check(Window);
        }
        tabs->setCurrentIndex(current);
    }
    found.removeDuplicates();
    return found;
}

// QObject::receivers is protected; a member pointer taken through a class
// derived from QObject reaches it on any object.
struct TSignalProbe : QObject {
    static int Receivers(const QObject *Object, const char *Signal)
    {
        const auto receivers = &TSignalProbe::receivers;
        return (Object->*receivers)(Signal);
    }
};

// Whether something besides Qt's own menus and tool buttons listens to the
// action: an action of the same kind shown in the same kinds of places
// counts Qt's own listeners.
bool HasHandler(QAction *Action)
{
    QAction reference;
    QMenu menu;
    QToolBar bar;
    QWidget plain;
    for (QObject *shown : Action->associatedObjects()) {
        if (qobject_cast<QMenu *>(shown))
            menu.addAction(&reference);
        else if (qobject_cast<QToolBar *>(shown))
            bar.addAction(&reference);
        else if (qobject_cast<QWidget *>(shown) && !qobject_cast<QToolButton *>(shown))
            plain.addAction(&reference);
    }
    const char *triggered = SIGNAL(triggered(bool));
    return TSignalProbe::Receivers(Action, triggered) > TSignalProbe::Receivers(&reference, triggered);
}

void CollectMenuActions(const QMenu *Menu, std::set<const QAction *> &Into)
{
    for (const QAction *action : Menu->actions()) {
        Into.insert(action);
        if (action->menu())
            CollectMenuActions(action->menu(), Into);
    }
}

// Whether triggering Entry makes Target fire, each time. Twice, so that an
// entry that switches something leaves the window as it found it.
bool Fires(QAction *Entry, QAction *Target)
{
    QSignalSpy spy(Target, &QAction::triggered);
    Entry->trigger();
    Entry->trigger();
    return spy.size() == 2;
}

// The actions that menu entries declare to stand for (KeyCommands.h), each
// counted only when triggering its entry makes it fire.
std::set<const QAction *> ReachedThroughEntries(QMainWindow *Window, const std::set<const QAction *> &Entries)
{
    std::set<const QAction *> reached;
    for (const QAction *entry : Entries) {
        const QString name = entry->property(TriggersActionProperty).toString();
        auto *target = name.isEmpty() ? nullptr : Window->findChild<QAction *>(name);
        if (target && Fires(const_cast<QAction *>(entry), target))
            reached.insert(target);
    }
    return reached;
}

// The actions that widgets of the focus chain declare their keys to run
// (KeyCommands.h), each counted only when focusing the widget and pressing
// the key makes it fire.
std::set<const QAction *> ReachedThroughKeys(QMainWindow *Window)
{
    std::set<const QAction *> reached;
    std::set<QWidget *> visited;
    Window->activateWindow();
    if (!QTest::qWaitForWindowActive(Window))
        return reached;
    for (QWidget *w = Window->nextInFocusChain(); w && w != Window && visited.insert(w).second;
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !IsShown(w, Window))
            continue;
        const QVariantMap commands = w->property(KeyCommandsProperty).toMap();
        for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
            auto *target = Window->findChild<QAction *>(it.value().toString());
            const QKeySequence key = QKeySequence::fromString(it.key(), QKeySequence::PortableText);
            if (!target || key.isEmpty())
                continue;
            w->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != w)
                continue;
            QSignalSpy spy(target, &QAction::triggered);
            QTest::keySequence(w, key);
            if (spy.size() == 1)
                reached.insert(target);
        }
    }
    return reached;
}

// The window's commands (actions with a handler) that have no shortcut, are
// in no menu of the menu bar, are run by no menu entry standing for them and
// by no declared key of a focusable widget; Commands counts the commands met.
QStringList UnreachableCommands(QMainWindow *Window, int *Commands = nullptr)
{
    std::set<const QAction *> inMenus;
    for (const QAction *top : Window->menuBar()->actions())
        if (top->menu())
            CollectMenuActions(top->menu(), inMenus);
    std::set<const QAction *> reached = ReachedThroughKeys(Window);
    reached.merge(ReachedThroughEntries(Window, inMenus));
    QStringList unreachable;
    for (QAction *action : Window->findChildren<QAction *>()) {
        // Actions Qt's own widgets make for themselves (a toolbar's show/hide
        // toggle, an edit's clear button) are not the window's commands.
        const QObject *owner = action->parent();
        const bool qtOwned = owner && QByteArray(owner->metaObject()->className()).startsWith('Q');
        if (action->isSeparator() || action->menu() || qtOwned || !HasHandler(action))
            continue;
        if (Commands)
            ++*Commands;
        if (action->shortcut().isEmpty() && !inMenus.count(action) && !reached.count(action))
            unreachable << Describe(action);
    }
    return unreachable;
}

// Entries of Menu and its submenus without a mnemonic, or with one another entry of the same
// menu has.
QStringList MnemonicFaults(const QMenu *Menu)
{
    QStringList faults;
    QSet<QKeySequence> keys;
    for (const QAction *entry : Menu->actions()) {
        // A greyed entry (such as "No recent palettes") cannot be chosen at all.
        if (entry->isSeparator() || !entry->isVisible() || !entry->isEnabled())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(entry->text());
        if (key.isEmpty())
            faults << QStringLiteral("%1: \"%2\" has no mnemonic").arg(Menu->objectName(), entry->text());
        else if (keys.contains(key))
            faults << QStringLiteral("%1: \"%2\" repeats a mnemonic").arg(Menu->objectName(), entry->text());
        keys.insert(key);
        if (entry->menu())
            faults << MnemonicFaults(entry->menu());
    }
    return faults;
}

// The window's actions with a shortcut and a caption that no menu of the menu bar shows,
// so the shortcut cannot be looked up.
QStringList ShortcutsNotInMenus(QMainWindow *Window)
{
    std::set<const QAction *> inMenus;
    for (const QAction *top : Window->menuBar()->actions())
        if (top->menu())
            CollectMenuActions(top->menu(), inMenus);
    QStringList hidden;
    for (const QAction *action : Window->findChildren<QAction *>())
        if (!action->shortcut().isEmpty() && !action->text().isEmpty() && !inMenus.count(action))
            hidden << Describe(action);
    return hidden;
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void EveryInteractiveControlHasAName();
    void NamelessEditInARegionIsFound();
    void TabOrderFollowsTheVisualOrderOfEachRegion();
    void TabOrderAgainstTheLayoutIsFound();
    void EveryCommandIsReachableFromTheKeyboard();
    void CommandOnlyOnTheToolbarIsFound();
    void MenuEntryCountsOnlyWhenItRunsTheCommand();
    void DeclaredKeyCountsOnlyWhenItRunsTheCommand();
    void MenusOpenWithAlt();
    void EveryMenuEntryHasItsOwnMnemonic();
    void EveryShortcutIsShownInAMenu();

private:
    QWidget *AnyRegion() const;

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFormMain> FForm;
};

void tst_Accessibility::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Accessibility::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FForm = std::make_unique<TFormMain>(FDir->filePath(QStringLiteral("hueset")), QStringList());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void tst_Accessibility::cleanup()
{
    FForm.reset();
    FDir.reset();
}

QWidget *tst_Accessibility::AnyRegion() const
{
    // The last region met in the widget tree, any one will do.
    QWidget *found = nullptr;
    for (QWidget *widget : FForm->findChildren<QWidget *>())
        if (const QWidget *region = RegionOf(widget, FForm.get()); region && region->isVisible())
            found = const_cast<QWidget *>(region);
    return found;
}

void tst_Accessibility::EveryInteractiveControlHasAName()
{
    const QStringList nameless = OnEveryPage(FForm.get(), NamelessControls);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("\n"))));
}

void tst_Accessibility::NamelessEditInARegionIsFound()
{
    QWidget *region = AnyRegion();
    QVERIFY(region);
    auto *edit = new QLineEdit(region);
    edit->setObjectName(QStringLiteral("edNameless"));
    edit->setGeometry(2, 2, 60, 20);
    edit->show();
    QVERIFY(NamelessControls(FForm.get()).join(u'\n').contains(QLatin1String("edNameless")));
    edit->setAccessibleName(QStringLiteral("Named"));
    QVERIFY(!NamelessControls(FForm.get()).join(u'\n').contains(QLatin1String("edNameless")));
}

void tst_Accessibility::TabOrderFollowsTheVisualOrderOfEachRegion()
{
    const QStringList breaks = OnEveryPage(FForm.get(), TabOrderBreaks);
    QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join(QStringLiteral("\n"))));
}

void tst_Accessibility::TabOrderAgainstTheLayoutIsFound()
{
    QWidget *region = AnyRegion();
    QVERIFY(region);
    auto *upper = new QLineEdit(region);
    upper->setObjectName(QStringLiteral("edUpper"));
    upper->setGeometry(2, 2, 60, 20);
    auto *lower = new QLineEdit(region);
    lower->setObjectName(QStringLiteral("edLower"));
    lower->setGeometry(2, 40, 60, 20);
    upper->show();
    lower->show();
    QWidget::setTabOrder(lower, upper);
    QVERIFY(TabOrderBreaks(FForm.get()).join(u'\n').contains(QLatin1String("edLower")));
    QWidget::setTabOrder(upper, lower);
    QVERIFY(!TabOrderBreaks(FForm.get()).join(u'\n').contains(QLatin1String("edLower")));
}

void tst_Accessibility::EveryCommandIsReachableFromTheKeyboard()
{
    int commands = 0;
    const QStringList unreachable = UnreachableCommands(FForm.get(), &commands);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral("\n"))));
    QVERIFY(commands > 0); // the handlers are found at all
}

void tst_Accessibility::CommandOnlyOnTheToolbarIsFound()
{
    auto *action = new QAction(QStringLiteral("Toolbar only"), FForm.get());
    action->setObjectName(QStringLiteral("actToolbarOnly"));
    FForm->findChild<QToolBar *>()->addAction(action);
    QVERIFY(!UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    connect(action, &QAction::triggered, this, [] {});
    QVERIFY(UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    QVERIFY(!UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
}

void tst_Accessibility::MenuEntryCountsOnlyWhenItRunsTheCommand()
{
    auto *action = new QAction(QStringLiteral("Toolbar only"), FForm.get());
    action->setObjectName(QStringLiteral("actToolbarOnly"));
    FForm->findChild<QToolBar *>()->addAction(action);
    int fired = 0;
    connect(action, &QAction::triggered, this, [&fired] { ++fired; });
    QMenu *menu = FForm->menuBar()->actions().constLast()->menu();
    QVERIFY(menu);
    QAction *entry = menu->addAction(QStringLiteral("Stands for it"));
    entry->setProperty(TriggersActionProperty, action->objectName());
    // Declared, but the entry runs nothing.
    QVERIFY(UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    QCOMPARE(fired, 0);
    connect(entry, &QAction::triggered, action, &QAction::trigger);
    QVERIFY(!UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    QVERIFY(fired > 0);
}

void tst_Accessibility::DeclaredKeyCountsOnlyWhenItRunsTheCommand()
{
    auto *action = new QAction(QStringLiteral("Toolbar only"), FForm.get());
    action->setObjectName(QStringLiteral("actToolbarOnly"));
    FForm->findChild<QToolBar *>()->addAction(action);
    connect(action, &QAction::triggered, this, [] {});
    QWidget *region = AnyRegion();
    QVERIFY(region);
    auto *edit = new QLineEdit(region);
    edit->setObjectName(QStringLiteral("edKeyed"));
    edit->setAccessibleName(QStringLiteral("Keyed"));
    edit->setGeometry(2, 2, 60, 20);
    edit->show();
    const QKeySequence key(Qt::CTRL | Qt::SHIFT | Qt::Key_F11);
    DeclareKeyCommand(*edit, key, action->objectName());
    QVERIFY(UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    auto *shortcut = new QShortcut(key, edit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    QVERIFY(!UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
    // The key works only where it is declared: a widget without focus does not run it.
    edit->setEnabled(false);
    QVERIFY(UnreachableCommands(FForm.get()).join(u'\n').contains(QLatin1String("actToolbarOnly")));
}

void tst_Accessibility::MenusOpenWithAlt()
{
    QSet<QKeySequence> keys;
    for (const QAction *top : FForm->menuBar()->actions()) {
        if (!top->menu() || !top->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(top->text());
        QVERIFY2(!key.isEmpty(), qPrintable(top->text()));
        QVERIFY2(!keys.contains(key), qPrintable(top->text()));
        keys.insert(key);
    }
    QVERIFY(!keys.isEmpty());
}

void tst_Accessibility::EveryMenuEntryHasItsOwnMnemonic()
{
    QStringList faults;
    for (const QAction *top : FForm->menuBar()->actions())
        if (top->menu())
            faults << MnemonicFaults(top->menu());
    for (const QMenu *menu : FForm->findChildren<QMenu *>())
        if (!menu->menuAction()->associatedObjects().count() || menu->objectName() == u"popNg")
            faults << MnemonicFaults(menu);
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));

    // A menu entry without one is found.
    QMenu *last = FForm->menuBar()->actions().constLast()->menu();
    last->addAction(QStringLiteral("Plain"));
    QVERIFY(MnemonicFaults(last).join(u'\n').contains(QLatin1String("\"Plain\" has no mnemonic")));
}

void tst_Accessibility::EveryShortcutIsShownInAMenu()
{
    const QStringList hidden = ShortcutsNotInMenus(FForm.get());
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("\n"))));
    auto *action = new QAction(QStringLiteral("Hidden"), FForm.get());
    action->setObjectName(QStringLiteral("actHidden"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    QVERIFY(ShortcutsNotInMenus(FForm.get()).join(u'\n').contains(QLatin1String("actHidden")));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
