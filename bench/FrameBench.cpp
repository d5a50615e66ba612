// What one animation frame costs at the sizes a classroom sees: the design
// window, maximized on a full-HD and on a 4K screen.
//
//   BM_Floor      allocate a white image and copy it once: no frame can cost less
//   BM_Frame      a fresh frame from the frame home (allocate, compose the whole
//                 scene with our raster canvas), copied
//   BM_QPainter   the same frame drawn through QPainter on a QImage, copied
//   BM_FrameAt2x  BM_Frame at device pixel ratio 2: the design window's
//                 1008x615 layout composed straight into 2016x1230 device
//                 pixels (compare with BM_Floor at 2016x1230)
//   BM_Whole      a whole frame redrawn by the frame home into its picture,
//                 as after a resize: at 1008x615 the design frame, at 504x308
//                 the same layout shrunk to scale 0.5 (which must cost no more)
//   BM_Update     the steady state of the running program: the frame home's
//                 persistent picture brought up to date (the whole scene
//                 composed and matched against the previous frame, the damage
//                 redrawn), and only the damaged rectangles copied out. Its
//                 ratio to BM_Floor at the same size is what damage tracking
//                 saves; run both together:
//                 morvalis_bench --benchmark_filter='Floor|Update'
//
// Each iteration advances the scene by 20 ms, cycling through the ~18.6 s it
// takes the moving clock to cross the design window, so every state of the
// path and the pulses is sampled.
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "LightPulse.h"
#include "QPainterCanvas.h"
#include "RasterCanvas.h"
#include "SceneModel.h"

#include "Texts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr double kSpeed = 0.3;

std::uint32_t NextTick(std::uint32_t& tick)
{
    tick = (tick + 20) % 18640;
    return tick;
}

// Stands in for the copy onto the paint box.
void CopyOut(const void* bits, std::size_t bytes, std::vector<std::uint32_t>& screen)
{
    std::memcpy(screen.data(), bits, bytes);
    benchmark::ClobberMemory();
}

void SetSizeLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}

void BM_Floor(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h);
    for (auto _ : state) {
        canvas::Image image(w, h);
        CopyOut(image.Bits(), screen.size() * 4, screen);
    }
    SetSizeLabel(state);
}

scene::FrameRequest BenchRequest(int w, int h, double scale)
{
    scene::FrameRequest request;
    request.captions = core::text::PictureCaptions();
    request.speed = kSpeed;
    request.deviceWidth = w;
    request.deviceHeight = h;
    request.scale = scale;
    return request;
}

void FrameAt(benchmark::State& state, double scale)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    canvas::FontService fonts;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h);
    std::uint32_t tick = 0;
    scene::FrameRequest request = BenchRequest(w, h, scale);
    for (auto _ : state) {
        canvas::Image image;
        request.tick = NextTick(tick);
        scene::RenderFrame(image, &fonts, 96, request);
        CopyOut(image.Bits(), screen.size() * 4, screen);
    }
    SetSizeLabel(state);
}

void BM_Frame(benchmark::State& state) { FrameAt(state, 1.0); }

void BM_FrameAt2x(benchmark::State& state) { FrameAt(state, 2.0); }

void BM_Whole(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    canvas::FontService fonts;
    std::uint32_t tick = 0;
    scene::FrameRequest request = BenchRequest(w, h, 1.0);
    scene::FrameHome home(&fonts);
    home.Render(request); // places the scene once, as a running program does
    for (auto _ : state) {
        request.tick = NextTick(tick);
        home.Invalidate();
        home.Render(request);
        benchmark::DoNotOptimize(home.Picture().Bits());
    }
    state.counters["canvas_scale"] = home.LastPlacement().scale;
    SetSizeLabel(state);
}

void BM_Update(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    canvas::FontService fonts;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h);
    std::uint32_t tick = 0;
    scene::FrameRequest request = BenchRequest(w, h, 1.0);
    scene::FrameHome home(&fonts);
    home.Render(request); // the first, whole frame is not the steady state
    double damaged = 0;
    for (auto _ : state) {
        request.tick = NextTick(tick);
        home.Render(request);
        const canvas::Image& picture = home.Picture();
        for (const canvas::Rect& r : home.Damage()) {
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(screen.data() + static_cast<std::size_t>(y) * w + r.left, picture.Row(y) + r.left,
                            static_cast<std::size_t>(r.right - r.left) * 4);
            damaged += static_cast<double>(r.right - r.left) * (r.bottom - r.top);
        }
        benchmark::ClobberMemory();
    }
    state.counters["damaged_share"] =
        benchmark::Counter(damaged / (static_cast<double>(w) * h), benchmark::Counter::kAvgIterations);
    SetSizeLabel(state);
}

void BM_QPainter(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(w) * h);
    std::uint32_t tick = 0;
    for (auto _ : state) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QPainterCanvas c(painter, 96);
            const scene::SceneState st = scene::EvaluateScene(0, NextTick(tick), kSpeed, w, h);
            scene::ComposeFrame(c, st, scene::LightPulse(), core::text::PictureCaptions(), ",");
        }
        CopyOut(image.constBits(), screen.size() * 4, screen);
    }
    SetSizeLabel(state);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1008, 615})->Args({1920, 989})->Args({3840, 2069})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Floor)->Apply(Sizes);
BENCHMARK(BM_Frame)->Apply(Sizes);
BENCHMARK(BM_QPainter)->Apply(Sizes);
BENCHMARK(BM_Floor)->Args({2016, 1230})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAt2x)->Args({2016, 1230})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Whole)->Args({1008, 615})->Args({504, 308})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    // QPainter's text needs a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "morvalis_bench";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
