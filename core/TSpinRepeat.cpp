#include "TSpinRepeat.h"

TSpinRepeat::THalf TSpinRepeat::HalfAt(double x, double y, double width, double height)
{
    if (!(x >= 0 && y >= 0 && x < width && y < height))
        return THalf::None;
    // x / w + y / h + 1 / w < 1, multiplied out so whole pixels of a square
    // button compare exactly: x + y + 1 < side.
    return x * height + y * width + height < width * height ? THalf::Up : THalf::Down;
}

int TSpinRepeat::Press(THalf half)
{
    pressed_ = half;
    over_ = half != THalf::None;
    repeating_ = false;
    return StepOf(half);
}

int TSpinRepeat::Tick()
{
    if (pressed_ == THalf::None)
        return 0;
    repeating_ = true;
    return over_ ? StepOf(pressed_) : 0;
}

void TSpinRepeat::Release()
{
    pressed_ = THalf::None;
    over_ = false;
    repeating_ = false;
}

int TSpinRepeat::NextDelayMs() const
{
    if (pressed_ == THalf::None)
        return -1;
    return repeating_ ? kRepeatMs : kFirstDelayMs;
}
