// Fuzzes sequences of frames through the frame home, which redraws only what
// changed from one frame to the next: after every frame its persistent
// picture must equal a freshly composed frame of the same state pixel for
// pixel, and its damage must lie within the picture.
//
// Input: the start tick (4 bytes), then steps of 4 bytes, a code and three
// argument bytes, at most kMaxSteps of them:
//   code % 8 = 0    the next frame, 20 ms later (code 248 also switches the
//                   light-clock triangle on or off)
//              1    the next frame in slow motion (the first argument picks
//                   the rate 1:K), 20/K ms of scene time later
//              2    up to 255 ms later; with the third argument 224 and up a
//                   step of the stopped clocks instead, by 1/50 s or to a
//                   reflection, forward or back, within its range
//              3    a jump of up to 2^24 ms
//              4    a new speed: one of a table, or any double from the next 8 bytes
//              5    a new size, each side below kMaxSide; now and then (third
//                   argument 240 and up) a large box, each side up to 1035
//              6    a new scale: the common ratios; products of a pixel ratio
//                   and a zoom step; or (first argument 192 and up) any value
//                   from 1/64 to 64, spread evenly over the octaves
//              7    a restart, a separator change, an invalidation (or a
//                   question how another box would be placed), or a jump
//                   to just before the tick counter wraps; with the first
//                   argument 200 and up also a jump back before the start
//                   (negative scene time), to half the counter away from the
//                   start, or a restart just before the wrap
// Most sides stay small: every frame is composed twice and compared, and
// small pictures keep the fuzzer fast under the sanitizers. Boxes this small
// are all below the design size, so the scene is laid out at the design
// height and drawn shrunk, at canvas scales below 1 (the box decides them,
// so every size is another such scale), with damage tracked there too.
#include "FuzzInput.h"
#include "FuzzStep.h"
#include "FuzzWords.h"
#include "FontService.h"
#include "FrameHome.h"
#include "Image.h"
#include "TimeBase.h"

#include "Texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int kMaxSide = 96;
constexpr int kMaxSteps = 16;

canvas::FontService& Fonts()
{
    static canvas::FontService fonts;
    return fonts;
}

[[noreturn]] void Fail(const char* what, const scene::FrameRequest& r)
{
    std::fprintf(stderr, "%s: tick %u (start %u), speed %g, %dx%d at scale %g, separator '%s'\n", what, r.tick, r.startTick,
                 r.speed, r.deviceWidth, r.deviceHeight, r.scale, r.separator.c_str());
    std::abort();
}

void Check(const scene::FrameHome& home, const scene::FrameRequest& request)
{
    canvas::Image fresh;
    scene::RenderFrame(fresh, &Fonts(), 96, request);
    const canvas::Image& picture = home.Picture();
    if (picture.Width() != fresh.Width() || picture.Height() != fresh.Height())
        Fail("picture size differs", request);
    for (const canvas::Rect& r : home.Damage())
        if (r.IsEmpty() || r.left < 0 || r.top < 0 || r.right > picture.Width() || r.bottom > picture.Height())
            Fail("damage outside the picture", request);
    // One memcmp: a pixel loop would be traced comparison by comparison.
    const std::size_t bytes = static_cast<std::size_t>(fresh.BytesPerLine()) * static_cast<std::size_t>(fresh.Height());
    if (bytes == 0 || std::memcmp(picture.Bits(), fresh.Bits(), bytes) == 0)
        return;
    for (int y = 0; y < fresh.Height(); ++y)
        for (int x = 0; x < fresh.Width(); ++x)
            if (picture.Pixel(x, y) != fresh.Pixel(x, y)) {
                std::fprintf(stderr, "first differing pixel (%d, %d): 0x%06x, fresh 0x%06x\n", x, y,
                             picture.Pixel(x, y), fresh.Pixel(x, y));
                Fail("pixel differs from a fresh frame", request);
            }
}

double Speed(std::uint8_t arg, const std::uint8_t*& data, std::size_t& size)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double table[] = {0.3, 0.9, 0.5, 0.05, 0.0004, 0, -0.3, 1, 1.5, nan, 0.999999};
    if (arg < 240)
        return table[arg % std::size(table)];
    return Take<double>(data, size);
}

double Scale(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    static const double kCommon[] = {1, 2, 1.5, 1.25, 3, 1};
    // Pixel ratios times zoom steps, and ratios browsers and screens use.
    static const double kProducts[] = {1.25 * 1.5, 1.25 * 1.25, 1.25 * 2, 1.5 * 1.5, 1.5 * 1.25 * 1.25, 1.75,
                                       1.125,      2.25,        3.75,     0.8,       0.5,               1.1};
    if (a < 128)
        return kCommon[a % std::size(kCommon)];
    if (a < 192)
        return kProducts[a % std::size(kProducts)];
    // 2^-6 ... 2^6, evenly over the exponent.
    const double exponent = -6.0 + 12.0 * (b * 256 + c) / 65535.0;
    return std::exp2(exponent);
}

void Size(std::uint8_t a, std::uint8_t b, std::uint8_t c, scene::FrameRequest& request)
{
    if (c < 240) {
        request.deviceWidth = a % kMaxSide;
        request.deviceHeight = b % kMaxSide;
        return;
    }
    request.deviceWidth = 4 * a + (c & 15);
    request.deviceHeight = 4 * b + (c & 15);
}

void Misc(std::uint8_t which, std::uint16_t arg, scene::FrameHome& home, scene::FrameRequest& request)
{
    if (which >= 200) {
        switch (which % 4) {
        case 0: request.tick = request.startTick - 1u - arg; return; // before the start
        case 1: request.tick = request.startTick + 0x7FFFFF00u + arg; return;
        case 2:
            request.startTick = 0xFFFFFFFFu - arg;
            request.tick = request.startTick;
            return;
        default: break;
        }
    }
    switch (which % 4) {
    case 0: request.startTick = request.tick; break;
    case 1:
        request.separator = request.separator == "," ? "." : ",";
        // Seen from the other clock: the frame switched, the clocks named
        // from then on and the scene time restarted, as the program does.
        if ((which & 32) != 0) {
            request.movingFrame = !request.movingFrame;
            request.nameClocks = true;
            request.startTick = request.tick;
        }
        // Another language's words, now and then longer than their room.
        if ((which & 36) != 0)
            request.captions = Lengthened(core::text::PictureCaptions(request.movingFrame, request.nameClocks),
                                          (which & 4) != 0 ? static_cast<int>(which >> 3) % 4 : 0);
        break;
    case 2:
        // A presentation asking how another box would take the scene: the
        // next frame must not notice.
        if ((which & 64) != 0) {
            const double scale = std::exp2((which & 15) / 4.0 - 1);
            const scene::Placement p = home.PlaceLikeNext(4 * (arg & 0xFF), 4 * (arg >> 8), scale);
            if (!std::isfinite(scene::DrawnClockHeight(p)))
                Fail("clocks of no height", request);
        } else {
            home.Invalidate();
        }
        break;
    default: request.tick = 0xFFFFFFFFu - which * 20u; break;
    }
}

// A step of the stopped clocks from the moment the last frame showed, as
// the program takes it: the scene time stands at the landing.
void Step(std::uint8_t how, const scene::FrameHome& home, scene::FrameRequest& request)
{
    const scene::SceneState& shown = home.State();
    const scene::Placement& at = home.LastPlacement();
    const core::steps::Landing landing = FuzzStep(how, shown, core::TimeBase::LastMomentMs(shown.Speed, at.width, at.height));
    request.tick = request.startTick + static_cast<std::uint32_t>(landing.ms);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scene::FrameHome home(&Fonts());
    scene::FrameRequest request;
    request.captions = core::text::PictureCaptions();
    request.tick = Take<std::uint32_t>(data, size);
    request.speed = 0.3;
    request.deviceWidth = 80;
    request.deviceHeight = 90;
    request.startTick = request.tick;
    for (int step = 0; step < kMaxSteps && size > 0; ++step) {
        const auto code = Take<std::uint8_t>(data, size);
        const auto a = Take<std::uint8_t>(data, size);
        const auto b = Take<std::uint8_t>(data, size);
        const auto c = Take<std::uint8_t>(data, size);
        switch (code % 8) {
        case 0:
            request.tick += 20;
            if (code >= 248)
                request.triangle = !request.triangle;
            break;
        case 1: request.tick += 20 / core::TimeBase::kRates[a % std::size(core::TimeBase::kRates)]; break;
        case 2:
            if (c >= 224)
                Step(b, home, request);
            else
                request.tick += a;
            break;
        case 3: request.tick += (std::uint32_t{a} << 16) | (std::uint32_t{b} << 8) | c; break;
        case 4: request.speed = Speed(a, data, size); break;
        case 5: Size(a, b, c, request); break;
        case 6: request.scale = Scale(a, b, c); break;
        default: Misc(a, static_cast<std::uint16_t>(b * 256 + c), home, request); break;
        }
        home.Render(request);
        Check(home, request);
        // The running window's drift restart, at the frame's own tick.
        if (home.State().RestartNeeded)
            request.startTick = request.tick;
    }
    return 0;
}
