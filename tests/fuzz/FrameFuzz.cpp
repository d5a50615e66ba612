// Fuzzes a whole frame: scene model, composition on the raster canvas with
// the real font service, and the time label.
//
// Input: start tick and tick (4 bytes each, so every elapsed time and the
// counter's wrap occur), the speed's bit pattern (8 bytes, any double), then
// a 32-bit code for each of width and height, one byte choosing the
// decimal separator and one choosing the scale (missing: 1), two more that,
// unless both are zero, choose any scale from 1/64 to 64 instead, and one
// saying how long before this frame the frame home drew its previous one
// (20 ms times one more than the byte), one choosing the captions' length
// and one whether the light-clock triangle is drawn. The captions' byte also
// chooses a rate of slow motion for the label and a step of the stopped
// clocks from the frame's moment, which is drawn as well. Most boxes are far
// below the design size, so most frames are laid out at the design height
// and drawn shrunk, at canvas scales below 1.
//
// Every frame of up to kMostIncrementalPixels is also drawn by a frame home
// over its previous frame, and must equal the one-shot frame pixel for pixel.
//
// Sizes: one code in 64 is large, the rest stay below 128. A large side
// picks an octave uniformly, 1 ... 2^13, then a value within it, capped at
// 8192: every size up to 8192 comes up, the very largest (whose image takes
// a quarter gigabyte to allocate and fill) only rarely. The image is made
// afresh on every run and under the sanitizers that dominates the time, so
// keeping most frames small is what lets the fuzzer run fast.
//
// The work of a frame must be bounded by the picture, not by the scene time
// or the speed. The raster canvas clips every operation to the image before
// it steps, so its cost per operation is bounded by the image's size; what
// the frame itself controls is how many operations it issues. The frame is
// therefore composed once more on a canvas that only counts, and the count
// must stay within a bound linear in the image's width (the moving pulse's
// path may need a few legs per visible column). Together with libFuzzer's
// -timeout, which catches anything grossly slow, that bounds the time per
// frame without a flaky clock measurement.
#include "FuzzInput.h"
#include "FuzzStep.h"
#include "FuzzWords.h"
#include "BoxLayout.h"
#include "Canvas.h"
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "LightPulse.h"
#include "SceneModel.h"
#include "Clocks.h"
#include "TimeBase.h"

#include "Texts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxSide = 8192;
constexpr int kSmallSide = 128;
// Beyond this, composing the frame twice more would take seconds under the
// sanitizers.
constexpr long long kMostIncrementalPixels = 1LL << 22;

int Side(std::uint32_t code)
{
    const std::uint32_t bits = code >> 6;
    if ((code & 0x3F) != 0x3F)
        return static_cast<int>(bits % kSmallSide);
    const std::uint32_t octave = 1u << (bits % 14);
    return static_cast<int>(std::min<std::uint32_t>(kMaxSide, octave - 1 + bits / 14 % octave));
}

// Counts the operations a frame issues; text measures as on a font of about
// the scene's size, so centring behaves as usual.
class CountingCanvas final : public canvas::Canvas {
public:
    long long Count() const { return count_; }

protected:
    void DrawLine(canvas::Point, canvas::Point) override { ++count_; }
    void DrawRectangle(int, int, int, int) override { ++count_; }
    void DrawEllipse(int, int, int, int) override { ++count_; }
    void DrawPolygon(std::span<const canvas::Point> points) override
    {
        count_ += static_cast<long long>(points.size());
    }
    void DrawPicture(int, int, const canvas::Image&) override { ++count_; }
    void DrawText(int, int, std::string_view text) override { count_ += static_cast<long long>(text.size()); }
    int MeasureText(std::string_view text) override { return 10 * static_cast<int>(text.size()); }

private:
    long long count_ = 0;
};

// Generous: the fixed parts of a frame (two clocks, four arrows, two dials
// with 36 ticks each, a dozen texts) take a few hundred operations, the
// path at most a few legs per column of the picture.
long long OperationBound(int width) { return 2000 + 4LL * width; }

canvas::FontService& Fonts()
{
    static canvas::FontService fonts;
    return fonts;
}

// Device pixels per layout pixel: the common ratios and their products with
// zoom steps most often, zoomed ones up to about 33, and now and then a value
// the canvas must tame. A non-zero `exact` picks any scale from 2^-6 to 2^6
// instead, evenly over the exponent.
double Scale(std::uint8_t code, std::uint16_t exact)
{
    if (exact != 0)
        return std::exp2(-6.0 + 12.0 * (exact - 1) / 65534.0);
    static const double kCommon[] = {1.0, 1.25, 1.5, 2.0, 3.0, 3.75, 1.25 * 1.5, 1.25 * 1.25, 1.5 * 1.5, 2.5};
    if (code < 128)
        return kCommon[code % std::size(kCommon)];
    if (code == 255)
        return std::nan("");
    if (code == 254)
        return 1e300;
    if (code >= 240)
        return (code - 239) / 16.0; // 1/16 ... 13/16: a browser zoomed out
    return 1.0 + (code - 128) / 4.0;
}

[[noreturn]] void Differs(const canvas::Image& drawn, const canvas::Image& fresh, const scene::FrameRequest& r,
                          std::uint32_t startTick, std::uint32_t previousTick)
{
    for (int y = 0; y < fresh.Height(); ++y)
        for (int x = 0; x < fresh.Width(); ++x)
            if (drawn.Pixel(x, y) != fresh.Pixel(x, y)) {
                std::fprintf(stderr, "first differing pixel (%d, %d): 0x%06x, fresh 0x%06x\n", x, y, drawn.Pixel(x, y),
                             fresh.Pixel(x, y));
                break;
            }
    std::fprintf(stderr,
                 "pixel differs from a fresh frame: tick %u after %u (start %u), speed %g, %dx%d at scale %.17g\n",
                 r.tick, previousTick, startTick, r.speed, r.deviceWidth, r.deviceHeight, r.scale);
    std::abort();
}

// Draws the frame before `request` and then `request` in a frame home and
// compares the picture with the one-shot frame.
void CheckIncremental(const scene::FrameRequest& request, std::uint32_t startTick, std::uint32_t before,
                      const canvas::Image& fresh)
{
    scene::FrameHome home(&Fonts());
    scene::FrameRequest previous = request;
    previous.tick = request.tick - before;
    home.Render(previous);
    home.Render(request);
    const canvas::Image& drawn = home.Picture();
    const std::size_t bytes = static_cast<std::size_t>(fresh.BytesPerLine()) * static_cast<std::size_t>(fresh.Height());
    if (drawn.Width() != fresh.Width() || drawn.Height() != fresh.Height()
        || (bytes > 0 && std::memcmp(drawn.Bits(), fresh.Bits(), bytes) != 0))
        Differs(drawn, fresh, request, startTick, previous.tick);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto startTick = Take<std::uint32_t>(data, size);
    const auto tick = Take<std::uint32_t>(data, size);
    const double speed = std::bit_cast<double>(Take<std::uint64_t>(data, size));
    const int width = Side(Take<std::uint32_t>(data, size));
    const int height = Side(Take<std::uint32_t>(data, size));
    const char* separators[] = {",", ".", "٫", ""};
    const std::string_view separator = separators[Take<std::uint8_t>(data, size) % 4];
    const auto scaleCode = Take<std::uint8_t>(data, size);
    const double scale = Scale(scaleCode, Take<std::uint16_t>(data, size));
    const std::uint32_t before = 20u * (1u + Take<std::uint8_t>(data, size));
    // Last, so that shorter inputs keep the German words and the resting
    // observer's frame: then longer words, the moving clock's frame, the
    // clocks named.
    const auto wordsCode = Take<std::uint8_t>(data, size);
    const bool moving = (wordsCode & 4) != 0;
    const bool named = (wordsCode & 8) != 0;
    const scene::Captions words = Lengthened(core::text::PictureCaptions(moving, named), wordsCode % 4);
    const bool triangle = (Take<std::uint8_t>(data, size) & 1) != 0;
    // Boxes below the design size are laid out at most at the design height
    // and drawn at a canvas scale below 1.
    scene::BoxLayout layout(&Fonts(), 96);
    layout.SetCaptions(words);
    const scene::Placement placement = layout.Place(width, height, scale);
    const int layoutWidth = placement.width;
    if (!(placement.scale > 0) || (placement.rule == scene::BoxRule::Shrunk && placement.height > scene::kDesignHeight))
        std::abort();

    const scene::SceneState state =
        scene::EvaluateScene(startTick, tick, speed, layoutWidth, placement.height, moving);

    CountingCanvas counter;
    scene::ComposeFrame(counter, state, scene::LightPulse(), words, separator, placement.sizes, triangle);
    if (counter.Count() > OperationBound(layoutWidth)) {
        std::fprintf(stderr, "frame %dx%d, elapsed %d ms, speed %a: %lld operations, bound %lld\n", width, height,
                     state.ElapsedMs, speed, counter.Count(), OperationBound(layoutWidth));
        std::abort();
    }

    scene::FrameRequest request;
    request.startTick = startTick;
    request.captions = words;
    request.movingFrame = moving;
    request.nameClocks = named;
    request.tick = tick;
    request.speed = speed;
    request.deviceWidth = width;
    request.deviceHeight = height;
    request.scale = scale;
    request.separator = std::string(separator);
    request.triangle = triangle;
    canvas::Image image;
    const scene::SceneState drawn = scene::RenderFrame(image, &Fonts(), 96, request);
    if (drawn.ElapsedMs != state.ElapsedMs || image.Width() != width || image.Height() != height)
        std::abort();
    const std::string label = core::TimeLabel(drawn);
    if (label.rfind("Zeit: ", 0) != 0)
        std::abort();
    // The label in slow motion at any rate, and a step of the stopped clocks
    // from this moment, drawn: it lands within 0 and the last moment before
    // the drift restart of this picture's scene.
    const int rate = core::TimeBase::kRates[(wordsCode >> 4) % std::size(core::TimeBase::kRates)];
    if (core::TimeLabel(drawn, rate).rfind("Zeit: ", 0) != 0)
        std::abort();
    const core::steps::Landing landing =
        FuzzStep(wordsCode >> 6, drawn, core::TimeBase::LastMomentMs(speed, layoutWidth, placement.height));
    scene::FrameRequest stepped = request;
    stepped.tick = startTick + static_cast<std::uint32_t>(landing.ms);
    canvas::Image steppedImage;
    const scene::SceneState held = scene::RenderFrame(steppedImage, &Fonts(), 96, stepped);
    if (held.ElapsedMs != landing.ms || held.RestartNeeded)
        std::abort();
    if (core::StepAnnouncement(landing).empty())
        std::abort();
    if (static_cast<long long>(width) * height <= kMostIncrementalPixels)
        CheckIncremental(request, startTick, before, image);
    return 0;
}
