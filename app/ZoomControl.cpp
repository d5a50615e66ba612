#include "ZoomControl.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>

ZoomControl::ZoomControl(QWidget* window, QWidget* picture) : QObject(window), picture_(picture)
{
    auto* in = new QShortcut(window);
    // Ctrl+= is Ctrl+Plus without Shift on layouts that share the key; the
    // keypad's plus arrives with the keypad modifier, which Qt's shortcut
    // matching drops when nothing else matches. (The platform's standard
    // zoom keys are these same ones; listing them again would make the
    // shortcut ambiguous.)
    in->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    auto* out = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), window);
    auto* reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), window);
    for (QShortcut* shortcut : {in, out, reset})
        shortcut->setContext(Qt::WindowShortcut);

    // A key that changes nothing says so; a wheel's notch may be only part
    // of a step, so it stays silent.
    const auto key = [this](auto step) {
        if (!Apply(step))
            emit Refused();
    };
    connect(in, &QShortcut::activated, this, [key] { key([](core::Zoom& z) { return z.In(); }); });
    connect(out, &QShortcut::activated, this, [key] { key([](core::Zoom& z) { return z.Out(); }); });
    connect(reset, &QShortcut::activated, this, [key] { key([](core::Zoom& z) { return z.Reset(); }); });
    picture_->installEventFilter(this);
}

bool ZoomControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != picture_ || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    const int delta = wheel->angleDelta().y();
    Apply([delta](core::Zoom& z) { return z.Wheel(delta); });
    return true;
}

template <typename Step>
bool ZoomControl::Apply(Step step)
{
    core::Zoom next = zoom_;
    const bool changed = step(next);
    if (changed && accept_ && !accept_(next))
        return false;
    // Unchanged, the wheel's remainder is still kept.
    zoom_ = next;
    if (changed)
        emit Changed();
    return changed;
}
