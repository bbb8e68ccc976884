#pragma once

// The "History" tab: the colours that became active, newest first, as swatches
// with their HTML texts. A click makes one active again; Ctrl+C or the pop-up
// menu copies it; "Add all to palette" and "Clear history" act on them all.

#include "color/ColorHistory.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class THistoryPage : public QWidget {
    Q_OBJECT

public:
    explicit THistoryPage(QWidget *Parent = nullptr);

    const TColorHistory &History() const { return FHistory; }
    /// Replaces the whole history (as read from the settings file).
    void SetHistory(const TColorHistory &History);
    /// Records a colour that became active now.
    void Push(TColor Color);

    QListWidget *List() const { return FList; }

signals:
    /// A swatch was clicked or activated with Enter.
    void ColorChosen(TColor Color);
    /// Ctrl+C on a swatch: copy it in the program's copy format.
    void CopyRequested(TColor Color);
    /// The pop-up menu's "Copy as": copy it in that notation's text.
    void CopyTextRequested(const QString &Text);
    /// The pop-up menu's "Blend with this color" and "Use as contrast background".
    void BlendWithRequested(TColor Color);
    void ContrastBackgroundRequested(TColor Color);
    /// "Add all to palette", newest first.
    void AddAllRequested(const QList<TColor> &Colors);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Rebuild();
    void ShowMenu(const QPoint &Position);
    static TColor ItemColor(const QListWidgetItem *Item);

    TColorHistory FHistory;
    QListWidget *FList = nullptr;
    QPushButton *FAddAll = nullptr;
    QPushButton *FClear = nullptr;
};
