// Fuzzes sequences of frames through the frame home, which redraws only what
// changed from one frame to the next: after every frame its persistent
// picture must equal a freshly composed frame of the same state pixel for
// pixel, and its damage must lie within the picture.
//
// Input: the start tick (4 bytes), then steps of 4 bytes, a code and three
// argument bytes, at most kMaxSteps of them:
//   code % 8 = 0-2  the next frame, 20 ms (or up to 255 ms) later
//              3    a jump of up to 2^24 ms
//              4    a new speed: one of a table, or any double from the next 8 bytes
//              5    a new size, each side below kMaxSide
//              6    a new scale
//              7    a restart, a separator change, an invalidation, or a jump
//                   to just before the tick counter wraps
// Sides stay small: every frame is composed twice and compared, and small
// pictures keep the fuzzer fast under the sanitizers. Boxes this small are
// all below the design size, so the scene is laid out at the design height
// and drawn shrunk, at canvas scales below 1, with damage tracked there too. Scales and sizes from 0
// up exercise everything that depends on them.
#include "FuzzInput.h"
#include "FontService.h"
#include "FrameHome.h"
#include "Image.h"

#include "Texts.h"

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

[[noreturn]] void Fail(const char* what, const scene::FrameRequest& r, std::uint32_t start)
{
    std::fprintf(stderr, "%s: tick %u (start %u), speed %g, %dx%d at scale %g, separator '%s'\n", what, r.tick, start,
                 r.speed, r.deviceWidth, r.deviceHeight, r.scale, r.separator.c_str());
    std::abort();
}

void Check(const scene::FrameHome& home, const scene::FrameRequest& request, std::uint32_t start)
{
    canvas::Image fresh;
    scene::RenderFrame(fresh, &Fonts(), 96, start, request);
    const canvas::Image& picture = home.Picture();
    if (picture.Width() != fresh.Width() || picture.Height() != fresh.Height())
        Fail("picture size differs", request, start);
    for (const canvas::Rect& r : home.Damage())
        if (r.IsEmpty() || r.left < 0 || r.top < 0 || r.right > picture.Width() || r.bottom > picture.Height())
            Fail("damage outside the picture", request, start);
    // One memcmp: a pixel loop would be traced comparison by comparison.
    const std::size_t bytes = static_cast<std::size_t>(fresh.BytesPerLine()) * static_cast<std::size_t>(fresh.Height());
    if (bytes > 0 && std::memcmp(picture.Bits(), fresh.Bits(), bytes) != 0)
        Fail("pixel differs from a fresh frame", request, start);
}

double Speed(std::uint8_t arg, const std::uint8_t*& data, std::size_t& size)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double table[] = {0.3, 0.9, 0.5, 0.05, 0.0004, 0, -0.3, 1, 1.5, nan, 0.999999};
    if (arg < 240)
        return table[arg % std::size(table)];
    return Take<double>(data, size);
}

void Misc(std::uint8_t which, scene::FrameHome& home, scene::FrameRequest& request)
{
    switch (which % 4) {
    case 0: home.Restart(request.tick); break;
    case 1: request.separator = request.separator == "," ? "." : ","; break;
    case 2: home.Invalidate(); break;
    default: request.tick = 0xFFFFFFFFu - which * 20u; break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const double scales[] = {1, 2, 1.5, 1.25, 3, 1};
    scene::FrameHome home(&Fonts());
    scene::FrameRequest request;
    request.captions = core::text::PictureCaptions();
    request.tick = Take<std::uint32_t>(data, size);
    request.speed = 0.3;
    request.deviceWidth = 80;
    request.deviceHeight = 90;
    home.Restart(request.tick);
    for (int step = 0; step < kMaxSteps && size > 0; ++step) {
        const auto code = Take<std::uint8_t>(data, size);
        const auto a = Take<std::uint8_t>(data, size);
        const auto b = Take<std::uint8_t>(data, size);
        const auto c = Take<std::uint8_t>(data, size);
        switch (code % 8) {
        case 0:
        case 1: request.tick += 20; break;
        case 2: request.tick += a; break;
        case 3: request.tick += (std::uint32_t{a} << 16) | (std::uint32_t{b} << 8) | c; break;
        case 4: request.speed = Speed(a, data, size); break;
        case 5:
            request.deviceWidth = a % kMaxSide;
            request.deviceHeight = b % kMaxSide;
            break;
        case 6: request.scale = scales[a % std::size(scales)]; break;
        default: Misc(a, home, request); break;
        }
        const std::uint32_t start = home.StartTick;
        home.Render(request);
        Check(home, request, start);
    }
    return 0;
}
