#pragma once

#include "Zoom.h"

#include <QObject>

#include <functional>

class QWidget;

// The zoom keys and the zoom wheel of the main window: Ctrl+Plus (also
// Ctrl+= and the keypad's plus), Ctrl+Minus and Ctrl+0 anywhere in the
// window, Ctrl+wheel over the picture only. Announces every change.
class ZoomControl : public QObject {
    Q_OBJECT

public:
    // `window` receives the shortcuts, `picture` the wheel; neither is owned.
    ZoomControl(QWidget* window, QWidget* picture);

    const core::Zoom& Current() const { return zoom_; }
    // Asked before each step is taken, with the zoom it would lead to; a
    // step it refuses does not happen. Without one every step is taken.
    void SetAcceptor(std::function<bool(const core::Zoom& next)> accept) { accept_ = std::move(accept); }

signals:
    void Changed();
    // A zoom key was pressed that changed nothing (at an end, or refused).
    void Refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the step `step` makes on a copy of the zoom, if it changes it
    // and the acceptor agrees.
    template <typename Step>
    bool Apply(Step step);

    QWidget* picture_;
    core::Zoom zoom_;
    std::function<bool(const core::Zoom&)> accept_;
};
