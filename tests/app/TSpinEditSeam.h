#pragma once

#include "TSpinEdit.h"

#include <QTimer>

// What the speed field's tests reach beyond its behaviour: the auto-repeat
// of a held spin button, to fire it without waiting for its timer.
struct TSpinEditSeam {
    static QTimer* RepeatTimer(TSpinEdit& edit) { return &edit.repeat_; }
    static void RepeatTick(TSpinEdit& edit) { edit.RepeatTick(); }
};
