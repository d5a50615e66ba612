#pragma once

#include <QObject>

class QAbstractButton;

// Lets Return and Enter press a focused push button, as Space does. Qt does
// that only for default buttons of dialogs; this window is no dialog.
class ReturnClicks : public QObject {
    Q_OBJECT

public:
    // Installs itself on `button`, which owns it.
    explicit ReturnClicks(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
};
