#include "SpinRepeat.h"

namespace core {

SpinRepeat::Half SpinRepeat::HalfAt(double x, double y, double width, double height)
{
    if (!(x >= 0 && y >= 0 && x < width && y < height))
        return Half::None;
    // x / w + y / h + 1 / w < 1, multiplied out so whole pixels of a square
    // button compare exactly: x + y + 1 < side.
    return x * height + y * width + height < width * height ? Half::Up : Half::Down;
}

int SpinRepeat::Press(Half half)
{
    pressed_ = half;
    over_ = half != Half::None;
    repeating_ = false;
    return StepOf(half);
}

int SpinRepeat::Tick()
{
    if (pressed_ == Half::None)
        return 0;
    repeating_ = true;
    return over_ ? StepOf(pressed_) : 0;
}

void SpinRepeat::Release()
{
    pressed_ = Half::None;
    over_ = false;
    repeating_ = false;
}

int SpinRepeat::NextDelayMs() const
{
    if (pressed_ == Half::None)
        return -1;
    return repeating_ ? kRepeatMs : kFirstDelayMs;
}

} // namespace core
