#pragma once

#include "TZoom.h"

#include <QObject>

class QWidget;

// The zoom keys and the zoom wheel of the main window: Ctrl+Plus (also
// Ctrl+= and the keypad's plus), Ctrl+Minus and Ctrl+0 anywhere in the
// window, Ctrl+wheel over the picture only. Announces every change.
class TZoomControl : public QObject {
    Q_OBJECT

public:
    // `window` receives the shortcuts, `picture` the wheel; neither is owned.
    TZoomControl(QWidget* window, QWidget* picture);

    const TZoom& Zoom() const { return zoom_; }

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(bool changed);

    QWidget* picture_;
    TZoom zoom_;
};
