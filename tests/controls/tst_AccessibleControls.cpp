/*
 * Checks what assistive tools get to know about the custom controls through Qt's accessibility
 * interfaces: role, name, description, value, state and actions. A test sets up a control through
 * its ordinary setters, queries the interface and compares what it reports, or triggers an action
 * and looks at the effect on the control. Interfaces are queried once and then read repeatedly, so
 * later changes to the control have to show through the same pointer.
 */
#include "controls/AccessibleControls.h"
#include "controls/BasicSpeedButton.h"
#include "controls/FlipPanel.h"
#include "controls/Panel.h"
#include "controls/PngButton.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The interface belongs to Qt's accessibility cache and goes away with its widget; callers must
// not delete it or use it after that.
QAccessibleInterface *Iface(QWidget *Widget)
{
    return QAccessible::queryAccessibleInterface(Widget);
}

// Lets one test body run on both button classes. Any kind other than "speed" gives the PNG button,
// so a mistyped kind in a row would go unnoticed.
std::unique_ptr<QWidget> MakeButton(const QString &Kind)
{
    if (Kind == QLatin1String("speed"))
        return std::make_unique<TQHBasicSpeedButton>();
    return std::make_unique<TQHPngButton>();
}

// The two classes share no caption setter. The static_cast is valid only because MakeButton()
// creates no third class; another kind of button needs its own branch here.
void SetCaption(QWidget &Button, const QString &Caption)
{
    if (auto *speed = qobject_cast<TQHBasicSpeedButton *>(&Button))
        speed->SetCaption(Caption);
    else
        static_cast<TQHPngButton &>(Button).setText(Caption);
}

} // namespace

class tst_AccessibleControls : public QObject {
    Q_OBJECT

private slots:
    void ButtonsAreButtonsWithAPressAction_data();
    void ButtonsAreButtonsWithAPressAction();
    void ButtonNameComesFromNameCaptionOrHint_data();
    void ButtonNameComesFromNameCaptionOrHint();
    void DisabledButtonOffersNoPress();
    void FlipPanelIsAGroupThatFlips();
    void PanelWithoutChildrenReadsItsCaptions();
    void PanelWithChildrenIsAPane();
};

void tst_AccessibleControls::ButtonsAreButtonsWithAPressAction_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("speed button") << QStringLiteral("speed");
    QTest::newRow("PNG button") << QStringLiteral("png");
}

void tst_AccessibleControls::ButtonsAreButtonsWithAPressAction()
{
    QFETCH(QString, kind);
    std::unique_ptr<QWidget> button = MakeButton(kind);
    SetCaption(*button, QStringLiteral("&Add"));
    int clicks = 0;
    // The classes also report clicks through different signals, so both are led into one counter.
    if (auto *speed = qobject_cast<TQHBasicSpeedButton *>(button.get()))
        connect(speed, &TQHBasicSpeedButton::OnClick, this, [&] { ++clicks; });
    else
        connect(static_cast<TQHPngButton *>(button.get()), &QAbstractButton::clicked, this,
                [&] { ++clicks; });

    QAccessibleInterface *iface = Iface(button.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // The mark in "&Add" is left out of the name and comes back as the shortcut Alt+A.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Add"));
    // The expected text is built with NativeText because the spelling of a shortcut depends on the
    // platform.
    QCOMPARE(iface->text(QAccessible::Accelerator),
             QKeySequence(Qt::ALT | Qt::Key_A).toString(QKeySequence::NativeText));
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Read right after doAction() with no event loop in between, so the press has to emit the
    // click before it returns.
    QCOMPARE(clicks, 1);
}

void tst_AccessibleControls::ButtonNameComesFromNameCaptionOrHint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (const QString &kind : {QStringLiteral("speed"), QStringLiteral("png")}) {
        // Keeps the bytes alive in a variable, since constData() is used by several rows.
        const QByteArray k = kind.toLatin1();
        // The accessible name wins over the caption, and the hint becomes the description.
        QTest::addRow("%s: accessible name first", k.constData()) << kind << "Copy RGB"
                                                                  << "C&opy"
                                                                  << "Copy the RGB text"
                                                                  << "Copy RGB"
                                                                  << "Copy the RGB text";
        // A doubled mark stands for a real ampersand: "Save &&Close" is read as "Save &Close".
        QTest::addRow("%s: caption without its mark", k.constData()) << kind << ""
                                                                     << "Save &&Close"
                                                                     << ""
                                                                     << "Save &Close"
                                                                     << "";
        // With neither name nor caption the hint steps in, stripped of its tags. The description
        // is then empty, so the same text is not read twice.
        QTest::addRow("%s: hint when there is no text", k.constData()) << kind << ""
                                                                       << ""
                                                                       << "<b>Pick</b> a color"
                                                                       << "Pick a color"
                                                                       << "";
        QTest::addRow("%s: hint as description beside a caption", k.constData()) << kind << ""
                                                                                 << "OK"
                                                                                 << "Set the color"
                                                                                 << "OK"
                                                                                 << "Set the color";
    }
}

void tst_AccessibleControls::ButtonNameComesFromNameCaptionOrHint()
{
    QFETCH(QString, kind);
    QFETCH(QString, accessibleName);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    std::unique_ptr<QWidget> button = MakeButton(kind);
    button->setAccessibleName(accessibleName);
    SetCaption(*button, caption);
    button->setToolTip(hint);
    QAccessibleInterface *iface = Iface(button.get());
    // QTEST compares with the column of that name in the current row, so no QFETCH is needed for
    // it.
    QTEST(iface->text(QAccessible::Name), "name");
    QTEST(iface->text(QAccessible::Description), "description");
}

void tst_AccessibleControls::DisabledButtonOffersNoPress()
{
    TQHBasicSpeedButton button;
    button.SetCaption(QStringLiteral("Add"));
    button.setEnabled(false);
    QSignalSpy clicks(&button, &TQHBasicSpeedButton::OnClick);
    QAccessibleInterface *iface = Iface(&button);
    QVERIFY(iface->state().disabled);
    QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Called although the action is not offered: a client can still ask for it, and a disabled
    // button must not click then either.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 0);
}

void tst_AccessibleControls::FlipPanelIsAGroupThatFlips()
{
    TQHNxFlipPanel panel;
    // The mark is removed but the double blank stays, as the expected name below shows.
    panel.SetCaption(QStringLiteral("COLOR  &PICKER"));
    panel.SetCaptionCollapsed(QStringLiteral("PICKER (hidden)"));
    QAccessibleInterface *iface = Iface(&panel);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("COLOR  PICKER"));
    // A fresh panel is expanded. state() returns a copy, so it is asked again after each toggle.
    QVERIFY(iface->state().expandable);
    QVERIFY(iface->state().expanded);
    QVERIFY(!iface->state().collapsed);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // P is the letter marked in the expanded caption.
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
             QStringList(QKeySequence(Qt::ALT | Qt::Key_P).toString(QKeySequence::NativeText)));

    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!panel.Expanded());
    QVERIFY(iface->state().collapsed);
    QVERIFY(!iface->state().expanded);
    // The name follows the state: collapsed, the panel is named by its other caption.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("PICKER (hidden)"));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(panel.Expanded());

    // An explicit accessible name replaces the name taken from the captions.
    panel.setAccessibleName(QStringLiteral("Picker"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Picker"));
    // A panel that may not flip must stop offering the action, even to a client that already holds
    // the action interface.
    panel.SetAllowFlip(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

void tst_AccessibleControls::PanelWithoutChildrenReadsItsCaptions()
{
    // TQHPanel has no interface of its own: Qt finds that of TQHBasePanel up the hierarchy.
    TQHPanel panel;
    panel.setAccessibleName(QStringLiteral("Active color"));
    panel.setAccessibleDescription(QStringLiteral("A click copies the RGB text"));
    for (const char *text : {"255, 128, 0", "#FF8000", "hidden"}) {
        TQHPanelCaption *caption = panel.Captions()->Add();
        caption->SetText(QString::fromLatin1(text));
    }
    // Index 2 is the third caption, "hidden", which must therefore be missing from the value and
    // the text.
    panel.Captions()->Items(2)->SetVisible(false);
    QAccessibleInterface *iface = Iface(&panel);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Active color"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("A click copies the RGB text"));
    // The visible captions are joined with one blank, in the order they were added.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("255, 128, 0 #FF8000"));
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    // "255, 128, 0" has 11 characters, the blank makes 12 and "#FF8000" adds 7, which gives 19.
    // The second caption therefore starts at offset 12.
    QCOMPARE(text->characterCount(), 19);
    // An end of -1 means up to the end of the text.
    QCOMPARE(text->text(0, -1), QStringLiteral("255, 128, 0 #FF8000"));
    QCOMPARE(text->text(12, 19), QStringLiteral("#FF8000"));

    // Without an accessible name the panel is named by what it shows.
    panel.setAccessibleName(QString());
    panel.SetCaption(QStringLiteral("RGB:"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("RGB: 255, 128, 0 #FF8000"));
}

void tst_AccessibleControls::PanelWithChildrenIsAPane()
{
    TQHPanel panel;
    panel.SetCaption(QStringLiteral("background"));
    // The panel owns the label as its parent. This single child is enough to change the role from
    // StaticText to Pane.
    new QLabel(QStringLiteral("inside"), &panel);
    QAccessibleInterface *iface = Iface(&panel);
    QCOMPARE(iface->role(), QAccessible::Pane);
    QVERIFY(!iface->textInterface());
    // The caption "background" is not used as a name here, unlike in a panel without children,
    // where it would be read out.
    QCOMPARE(iface->text(QAccessible::Name), QString());
    QCOMPARE(iface->childCount(), 1);
}

// Widgets need a QApplication, which this main creates; the guiless one would not do.
QTEST_MAIN(tst_AccessibleControls)
#include "tst_AccessibleControls.moc"
