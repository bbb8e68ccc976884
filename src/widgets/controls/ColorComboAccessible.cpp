/*
 * Answers accessibility queries about the colour combo box. Install registers a factory with Qt
 * once, and that factory wraps a matching box in this interface. Queries then read the live box
 * through Combo(), taking the value from its displayed row text and the open state and single
 * child from its list view.
 */
#include "controls/ColorComboAccessible.h"

#include "controls/ColorComboBox.h"

#include <QAbstractItemView>

namespace {

QAccessibleInterface *CreateColorComboAccessible(const QString &ClassName, QObject *Object)
{
    // A null result lets Qt try its other factories. The class name test also justifies the
    // static_cast below.
    if (ClassName != QLatin1String(TQHColorComboBox::staticMetaObject.className()) || !Object ||
        !Object->isWidgetType())
        return nullptr;
    return new TColorComboAccessible(static_cast<TQHColorComboBox *>(Object));
}

QString WithoutAccelerator(QString Text)
{
    // After a removal the next character moves to i and the loop steps past it: in "A&&B" the "&"
    // at 1 goes, the second one slides to 1 and is skipped, leaving "A&B".
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (Text[i] == u'&')
            Text.remove(i, 1); // "&&" keeps one "&"
    return Text;
}

} // namespace

TColorComboAccessible::TColorComboAccessible(TQHColorComboBox *Combo)
    : QAccessibleWidget(Combo, QAccessible::ComboBox)
{
}

void TColorComboAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateColorComboAccessible);
        return true;
    }();
    Q_UNUSED(installed)
}

TQHColorComboBox *TColorComboAccessible::Combo() const
{
    return static_cast<TQHColorComboBox *>(widget());
}

QString TColorComboAccessible::text(QAccessible::Text Kind) const
{
    const TQHColorComboBox *combo = Combo();
    switch (Kind) {
    case QAccessible::Name:
        if (!combo->accessibleName().isEmpty())
            return combo->accessibleName();
        return combo->BoundLabel() ? WithoutAccelerator(combo->BoundLabel()->text()) : QString();
    case QAccessible::Value:
        return combo->ItemDisplayText(combo->currentIndex());
    default:
        return QAccessibleWidget::text(Kind);
    }
}

QAccessible::State TColorComboAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Combo()->view()->isVisible();
    state.editable = false;
    return state;
}

int TColorComboAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *TColorComboAccessible::child(int Index) const
{
    return Index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
}

int TColorComboAccessible::indexOfChild(const QAccessibleInterface *Child) const
{
    return Child && Child->object() == Combo()->view() ? 0 : -1;
}

QStringList TColorComboAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void TColorComboAccessible::doAction(const QString &ActionName)
{
    if (ActionName == showMenuAction() || ActionName == pressAction()) {
        // Both actions toggle the list, so the direction depends on whether it is open now.
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }
}
