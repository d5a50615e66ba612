#pragma once

namespace core {

// The speed field's spin button: one square split along its rising
// diagonal, the upper-left half stepping up, the lower-right half down. A
// press steps at once, again after 400 ms and then every 100 ms while the
// button is held over the same half. Moving away from the pressed half
// pauses the steps without stopping the count, so coming back resumes at
// the fast rate.
//
// The front end owns the timer and does what the answers say: after Press,
// start it for NextDelayMs(); on each expiry call Tick and start it again
// for NextDelayMs() while that is >= 0.
class SpinRepeat {
public:
    enum class Half { None, Up, Down };

    static constexpr int kFirstDelayMs = 400;
    static constexpr int kRepeatMs = 100;

    // The half of a button of `width` × `height` at (x, y), measured from
    // its top-left corner. The diagonal's own pixels belong to the lower
    // half; outside the button is None.
    static Half HalfAt(double x, double y, double width, double height);

    // Returns the step to make now: +1 up, -1 down, 0 none.
    int Press(Half half);
    int Tick();
    // Whether the pointer is over the pressed half.
    void Move(bool overPressed) { over_ = pressed_ != Half::None && overPressed; }
    void Release();

    Half Pressed() const { return pressed_; }
    // The half that shows pushed in: the pressed one while the pointer is on it.
    Half Shown() const { return over_ ? pressed_ : Half::None; }
    // How long until the next Tick; -1 when the button is not held.
    int NextDelayMs() const;

private:
    int StepOf(Half half) const { return half == Half::Up ? 1 : half == Half::Down ? -1 : 0; }

    Half pressed_ = Half::None;
    bool over_ = false;
    bool repeating_ = false;
};

} // namespace core
