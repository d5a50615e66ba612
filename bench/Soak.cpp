// Soak test: composes an hour of frames the way the running program does
// and reports whether memory grows.
//
//   morvalis_soak [FRAMES [SPEED]]     (default: 180000 frames = one hour, 0.3 c)
//
// Frames come every 20 ms of tick time, starting shortly before the tick
// counter wraps. Each frame is drawn by one frame home of the design size
// 1008 x 615 with the one font service the program keeps, as the program
// draws it (the home applies the restart rule), and forms the time label. Heap in use
// (mallinfo2) and resident memory are reported after the first 1000 frames,
// when the caches are warm, and at the end. Exits with 1 when the heap in use
// grew by more than kAllowedGrowth bytes in between.
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "FileFrames.h"
#include "SceneModel.h"
#include "Clocks.h"

#include "Texts.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 1008;
constexpr int kHeight = 615;
constexpr std::uint32_t kTickMs = 20;
constexpr long kWarmFrames = 1000;
constexpr long kHourFrames = 180000;
// 0.3 s before the counter wraps around.
constexpr std::uint32_t kFirstTick = 0xFFFFFFFFu - 300;
constexpr long long kAllowedGrowth = 64 * 1024;

struct Memory {
    long long heapInUse = 0; // bytes handed out by malloc and not freed
    long long resident = 0;  // bytes
};

Memory Measure()
{
    Memory m;
    m.heapInUse = static_cast<long long>(mallinfo2().uordblks);
    long long pages = 0;
    long long residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    m.resident = residentPages * sysconf(_SC_PAGESIZE);
    return m;
}

void Report(const char* when, long frames, const Memory& m)
{
    std::printf("%-6s after %7ld frames: heap in use %10lld bytes, resident %10lld bytes\n", when, frames,
                m.heapInUse, m.resident);
}

// One frame as the program draws it; true when it restarted the scene time.
bool DrawFrame(core::FileFrames& frames, std::uint32_t tick, std::size_t& labelBytes)
{
    const scene::SceneState& state = frames.Render(tick);
    labelBytes += core::TimeLabel(state).size();
    return state.RestartNeeded;
}

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kHourFrames;
    const double speed = argc > 2 ? std::strtod(argv[2], nullptr) : 0.3;
    if (frames < 1) {
        std::fprintf(stderr, "usage: %s [FRAMES [SPEED]]\n", argv[0]);
        return 2;
    }

    canvas::FontService fonts;
    scene::FrameRequest request;
    request.speed = speed;
    request.deviceWidth = kWidth;
    request.deviceHeight = kHeight;
    core::FileFrames recording(&fonts, 96, request);
    recording.Rewind(kFirstTick);
    std::uint32_t tick = kFirstTick;
    long restarts = 0;
    std::size_t labelBytes = 0; // keeps the label from being optimized away
    Memory warm;
    const auto begin = std::chrono::steady_clock::now();
    for (long i = 1; i <= frames; ++i) {
        tick += kTickMs;
        if (DrawFrame(recording, tick, labelBytes))
            ++restarts;
        if (i == std::min(frames, kWarmFrames)) {
            warm = Measure();
            Report("start", i, warm);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const Memory end = Measure();
    Report("end", frames, end);
    std::printf("%ld frames (%.1f min of animation) in %.1f s, %.3f ms per frame, %ld restarts, %zu label bytes\n",
                frames, static_cast<double>(frames) * kTickMs / 60000.0, seconds, 1000.0 * seconds / static_cast<double>(frames),
                restarts, labelBytes);
    const long long growth = end.heapInUse - warm.heapInUse;
    std::printf("heap growth %lld bytes, resident growth %lld bytes\n", growth, end.resident - warm.resident);
    if (growth > kAllowedGrowth) {
        std::printf("FAIL: the heap grew by more than %lld bytes\n", kAllowedGrowth);
        return 1;
    }
    return 0;
}
