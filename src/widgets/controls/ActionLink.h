#pragma once

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

/// A button's link to a QAction. While linked, the button follows the action's
/// hint and enabled state, and its visibility only when that changes (so linking
/// does not show a button its owner keeps hidden); OnChanged carries over the
/// rest (caption, image). The link lets go by itself when the action is destroyed.
class TActionLink {
public:
    TActionLink(QWidget &Button, std::function<void(const QAction &)> OnChanged);
    ~TActionLink();
    TActionLink(const TActionLink &) = delete;
    TActionLink &operator=(const TActionLink &) = delete;

    QAction *Action() const;
    /// Links Value (nullptr unlinks) and applies it at once.
    void SetAction(QAction *Value);
    /// Triggers the linked action, if any.
    void Trigger() const;

private:
    void Update();

    QWidget &FButton;
    std::function<void(const QAction &)> FOnChanged;
    QPointer<QAction> FAction;
    QMetaObject::Connection FConnection;
    bool FVisible = true;
};
