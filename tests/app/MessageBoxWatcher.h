#pragma once

// Message boxes of the window under test, read and closed while they are open.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

// What one message box showed, read while it was open.
struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool OverVisibleWindow = false;
};

// Records and closes, with OK, every message box shown while it lives, also
// those shown while the window is still being built.
class TMessageBoxWatcher : public QObject {
public:
    TMessageBoxWatcher()
    {
        connect(&FTimer, &QTimer::timeout, this, &TMessageBoxWatcher::CloseShownBox);
        FTimer.start(5);
    }

    QList<TShownBox> Shown;

private:
    void CloseShownBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QWidget *owner = box->parentWidget();
        Shown.append(TShownBox{box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                               owner && owner->window()->isVisible()});
        box->button(QMessageBox::Ok)->click();
    }

    QTimer FTimer;
};
