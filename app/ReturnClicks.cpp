/*
 * Event filter that turns a plain Return or Enter press on its button into a click and consumes
 * the key.
 */
#include "ReturnClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

ReturnClicks::ReturnClicks(QAbstractButton* button) : QObject(button), button_(button)
{
    button->installEventFilter(this);
}

bool ReturnClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that bit is ignored; Ctrl+Return still passes
    // through.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return false;
    // A held key would toggle the animation fifty times a second.
    if (!key->isAutoRepeat() && button_->isEnabled())
        button_->click();
    return true;
}
