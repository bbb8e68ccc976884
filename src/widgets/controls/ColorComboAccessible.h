#pragma once

// What assistive technology reads of the colour combo box: its label's text as
// its name and the row it shows ("051,051,051 - Gray 80%") as its value, not
// the row's stored text. Qt's own interface for combo boxes names a box on
// Linux by its current text whatever its accessible name says.

#include <QAccessibleWidget>

class TQHColorComboBox;

class TColorComboAccessible : public QAccessibleWidget {
public:
    explicit TColorComboAccessible(TQHColorComboBox *Combo);

    /// Makes every colour combo box of the application use this interface (once).
    static void Install();

    QString text(QAccessible::Text Kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int Index) const override;
    int indexOfChild(const QAccessibleInterface *Child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &ActionName) override;

private:
    TQHColorComboBox *Combo() const;
};
