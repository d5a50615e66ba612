// Runs the real main window animating on the current display and reports
// what a viewer gets: the frame cadence and the program's CPU use, and the
// X server's over the same span when MORVALIS_XSERVER_PID names it.
//
//   morvalis_animation_probe SECONDS [WIDTHxHEIGHT | max]
//
// "max" maximizes the window (a window manager must run). CPU is read from
// /proc/PID/stat (user + system time).
// Frames are counted through the window's own clock: every frame reads the
// tick count once (a restart reads it a second time, microseconds later), so
// readings closer than 2 ms belong to one frame. Run it under Xvfb through
// tools/measure_animation.sh.
#include "ProcessCpu.h"
#include "Environment.h"
#include "Tfmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<double> FrameTimes(const std::vector<double>& readings)
{
    std::vector<double> frames;
    for (double t : readings)
        if (frames.empty() || t - frames.back() > 2.0)
            frames.push_back(t);
    return frames;
}

void Report(const std::vector<double>& frames, double wallSeconds)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back(frames[i] - frames[i - 1]);
    if (gaps.empty()) {
        std::printf("no frames\n");
        return;
    }
    double sum = 0, squares = 0;
    for (double g : gaps) {
        sum += g;
        squares += g * g;
    }
    const double mean = sum / gaps.size();
    const double sd = std::sqrt(std::max(0.0, squares / gaps.size() - mean * mean));
    std::sort(gaps.begin(), gaps.end());
    std::printf("frames %zu in %.1f s: mean interval %.2f ms, sd %.2f ms, median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                frames.size(), wallSeconds, mean, sd, gaps[gaps.size() / 2], gaps[gaps.size() * 99 / 100],
                gaps.back());
    std::printf("%.1f frames a second\n", (frames.size() - 1) / (frames.back() - frames.front()) * 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    int width = Tfmain::ClientWidth, height = Tfmain::ClientHeight;
    const bool maximize = argc > 2 && std::strcmp(argv[2], "max") == 0;
    if (argc > 2 && !maximize)
        std::sscanf(argv[2], "%dx%d", &width, &height);

    int qtArgc = 1;
    char name[] = "morvalis";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);

    QElapsedTimer clock;
    clock.start();
    std::vector<double> readings;
    Environment environment = SystemEnvironment();
    const auto tick = environment.GetTickCount;
    environment.GetTickCount = [&] {
        readings.push_back(clock.nsecsElapsed() / 1e6);
        return tick();
    };

    Tfmain form(environment);
    if (maximize) {
        form.showMaximized();
    } else {
        form.show();
        form.resize(width, height);
    }

    CpuSpan cpu;
    double wallStart = 0;
    // A second to settle, then press the button and measure for the given
    // span (timed from the press: a large window may take a while to settle).
    QTimer::singleShot(1000, [&] {
        form.Button1Click();
        readings.clear();
        cpu.Start();
        wallStart = clock.nsecsElapsed() / 1e9;
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
            const double wall = clock.nsecsElapsed() / 1e9 - wallStart;
            std::printf("window %dx%d\n", form.width(), form.height());
            Report(FrameTimes(readings), wall);
            cpu.Print(wall);
            app.quit();
        });
    });
    return QApplication::exec();
}
