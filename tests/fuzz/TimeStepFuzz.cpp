// Fuzzes the time base through the core's actions: any sequence of shows,
// presses, rates, steps, "Weiter" and frames at any ticks, speeds and small
// sizes, seen from either clock, with the clicks found for every frame. Checked on every input:
// a change of rate keeps the scene time (the next frame at the same tick
// shows it), a step lands within 0 and the end of its range and the frames
// after it stand there, a unit step that was not held moves by exactly one
// unit, and nothing is undefined (run under the sanitizers).
//
// Input: records of 10 bytes: an action byte, a 32-bit tick, a 32-bit
// argument (the rate, a direction, or for a frame the speed's index, the
// picture's size and the frame it is seen from).
#include "FuzzInput.h"
#include "Clocks.h"
#include "ClickSound.h"
#include "TimeBase.h"
#include "TimeSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

[[noreturn]] void Fail(const char* what, long long a, long long b)
{
    std::fprintf(stderr, "%s: %lld, %lld\n", what, a, b);
    std::abort();
}

double SpeedOf(std::uint32_t code)
{
    static const double kSpeeds[] = {0.0, 0.3, 0.9, 0.0005, 0.05, 0.7071, -0.5, 0.999999, 1.0, 2.0,
                                     std::numeric_limits<double>::quiet_NaN()};
    return kSpeeds[code % std::size(kSpeeds)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t now = 0;
    core::Clocks clocks([&] { return now; }, nullptr, 96);
    core::ClickSound sound;
    sound.Toggle();
    scene::FrameRequest view;
    view.speed = 0.3;
    view.deviceWidth = 64;
    view.deviceHeight = 300;
    clocks.Show();
    clocks.MakeFrame(view);
    for (int record = 0; size > 0 && record < 400; ++record) {
        const auto action = Take<std::uint8_t>(data, size);
        now = Take<std::uint32_t>(data, size);
        const auto arg = Take<std::uint32_t>(data, size);
        const int direction = (arg & 1) ? -1 : +1;
        switch (action % 7) {
        case 0: clocks.Show(); break;
        case 1: clocks.PressButton(); break;
        case 2: {
            const int k = static_cast<int>(arg % 12) - 1; // rates and non-rates
            const core::TimeChange change = clocks.SetRate(k);
            if (change.draw && clocks.MakeFrame(view).ElapsedMs != change.sceneMs)
                Fail("a change of rate moved the scene time", change.sceneMs, clocks.State().ElapsedMs);
            break;
        }
        case 3: {
            const core::TimeChange change = clocks.Continue();
            if (change.draw && clocks.MakeFrame(view).ElapsedMs != change.sceneMs)
                Fail("Continue did not go on from the held moment", change.sceneMs, clocks.State().ElapsedMs);
            break;
        }
        case 4:
        case 5: {
            // The moment the clocks stand at (or run through) now.
            const std::int32_t from = clocks.MakeFrame(view).ElapsedMs;
            const bool wasRunning = clocks.Running();
            const std::int32_t end = core::TimeBase::LastMomentMs(clocks.State().Speed, clocks.LastPlacement().width,
                                                            clocks.LastPlacement().height, clocks.MovingFrame());
            const core::TimeChange step = action % 7 == 4 ? clocks.StepUnits(direction) : clocks.StepReflection(direction);
            if (wasRunning && step.draw)
                Fail("a step while running changed something", from, step.sceneMs);
            if (!step.draw)
                break;
            if (step.sceneMs < 0 || step.sceneMs > std::max(end, 0))
                Fail("a step left its range", step.sceneMs, end);
            if (action % 7 == 4 && step.limit == core::steps::Limit::None
                && std::llabs(static_cast<long long>(step.sceneMs) - from) != core::steps::kUnitMs)
                Fail("a unit step moved by another amount", from, step.sceneMs);
            now += arg;
            if (clocks.MakeFrame(view).ElapsedMs != step.sceneMs)
                Fail("the frame after a step does not stand there", step.sceneMs, clocks.State().ElapsedMs);
            break;
        }
        default:
            // Seen from either clock: a switch restarts the scene time.
            if (clocks.SetMovingFrame((arg >> 25 & 1) != 0) && clocks.MakeFrame(view).ElapsedMs != 0)
                Fail("a switch of frame did not restart the time", clocks.State().ElapsedMs, 0);
            view.speed = SpeedOf(arg);
            view.deviceWidth = static_cast<int>(arg >> 8 & 0xFF);
            view.deviceHeight = static_cast<int>(arg >> 16 & 0x1FF);
            sound.Frame(clocks.MakeFrame(view), clocks.Running(), clocks.Rate());
            break;
        }
    }
    return 0;
}
