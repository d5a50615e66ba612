// The WebAssembly module's entry points: plain C functions over one engine
// (font service, frame home and the speed field's text rules). web/engine.js
// wraps them for the page and the tests; strings cross as UTF-8 (out) and as
// arrays of code points (in and out of the speed-field rules).
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "NumberText.h"
#include "TSpinEditText.h"
#include "Utf8.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A browser canvas cannot be larger; the bound keeps a bad size from asking
// for gigabytes.
constexpr int kMaxDevicePixels = 16384;

struct Engine {
    canvas::FontService fonts;
    scene::FrameHome home{&fonts, 96};
    TSpinEditText field{U'.'};
    std::vector<std::uint32_t> rgba;    // the picture as canvas ImageData bytes
    std::vector<std::int32_t> damage;   // left, top, right, bottom per rectangle
    std::u32string in;                  // text handed in by the page
    std::u32string out;                 // text handed back to it
    std::string label, factor, difference;
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

// 0xFFRRGGBB words into R, G, B, A bytes, for the damaged rectangles only.
void ConvertDamage(Engine& e)
{
    const canvas::Image& picture = e.home.Picture();
    const int w = picture.Width();
    const int h = picture.Height();
    e.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    e.damage.clear();
    for (const scene::DeviceRect& rect : e.home.Damage()) {
        const scene::DeviceRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, w),
                                  std::min(rect.bottom, h)};
        if (r.IsEmpty())
            continue;
        e.damage.insert(e.damage.end(), {r.left, r.top, r.right, r.bottom});
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint32_t* src = picture.Row(y);
            std::uint32_t* dst = e.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            for (int x = r.left; x < r.right; ++x) {
                const std::uint32_t p = src[x];
                dst[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
    }
}

int Clamp(int pixels) { return std::clamp(pixels, 0, kMaxDevicePixels); }

int Hand(const std::u32string& text)
{
    TheEngine().out = text;
    return static_cast<int>(text.size());
}

} // namespace

// The page's tick count, read afresh (Module.readTick, set by the page);
// -1 where nothing provides one, as under the tests in node.
EM_JS(double, mv_page_tick, (), {
    return typeof Module['readTick'] === 'function' ? Module['readTick']() >>> 0 : -1;
});

extern "C" {

EMSCRIPTEN_KEEPALIVE void mv_restart(std::uint32_t tick) { TheEngine().home.Restart(tick); }

EMSCRIPTEN_KEEPALIVE std::uint32_t mv_start_tick() { return TheEngine().home.StartTick; }

// Draws the frame for `tick`; returns the number of damaged rectangles,
// whose pixels mv_rgba() then holds.
EMSCRIPTEN_KEEPALIVE int mv_render(std::uint32_t tick, double speed, int width, int height, double scale)
{
    Engine& e = TheEngine();
    scene::FrameRequest request;
    request.tick = tick;
    request.readTick = [tick] {
        const double fresh = mv_page_tick();
        return fresh >= 0 ? static_cast<std::uint32_t>(fresh) : tick;
    };
    request.speed = speed;
    request.deviceWidth = Clamp(width);
    request.deviceHeight = Clamp(height);
    request.scale = scale;
    request.separator = canvas::EncodeCodePoint(e.field.Separator());
    const scene::SceneState& state = e.home.Render(request);
    e.label = scene::TimeLabel(state);
    e.factor = scene::FormatNumber(state.Dilatation, 1, 3);
    e.difference = scene::FormatDifference(state.TimeDifference, request.separator);
    ConvertDamage(e);
    return static_cast<int>(e.damage.size() / 4);
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* mv_rgba() { return TheEngine().rgba.data(); }
EMSCRIPTEN_KEEPALIVE const std::int32_t* mv_damage() { return TheEngine().damage.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* mv_picture() { return TheEngine().home.Picture().Bits(); }
EMSCRIPTEN_KEEPALIVE int mv_picture_width() { return TheEngine().home.Picture().Width(); }
EMSCRIPTEN_KEEPALIVE int mv_picture_height() { return TheEngine().home.Picture().Height(); }
EMSCRIPTEN_KEEPALIVE const char* mv_time_label() { return TheEngine().label.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* mv_factor_text() { return TheEngine().factor.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* mv_difference_text() { return TheEngine().difference.c_str(); }
// The next frame redraws the whole picture (after the canvas was cleared).
EMSCRIPTEN_KEEPALIVE void mv_invalidate() { TheEngine().home.Invalidate(); }

// The speed field. The page writes a text's code points into the buffer
// from mv_in(n) before each call; results come back through mv_out().
EMSCRIPTEN_KEEPALIVE char32_t* mv_in(int length)
{
    Engine& e = TheEngine();
    e.in.assign(static_cast<std::size_t>(std::max(length, 0)), U'\0');
    return e.in.data();
}
EMSCRIPTEN_KEEPALIVE const char32_t* mv_out() { return TheEngine().out.data(); }

EMSCRIPTEN_KEEPALIVE void mv_set_separator(std::uint32_t separator) { TheEngine().field.SetSeparator(separator); }
EMSCRIPTEN_KEEPALIVE std::uint32_t mv_separator() { return TheEngine().field.Separator(); }

EMSCRIPTEN_KEEPALIVE double mv_field_read() { return TheEngine().field.Read(TheEngine().in); }
EMSCRIPTEN_KEEPALIVE int mv_field_write(double value) { return Hand(TheEngine().field.Write(value)); }
EMSCRIPTEN_KEEPALIVE int mv_field_step(double delta) { return Hand(TheEngine().field.Step(TheEngine().in, delta)); }

// The first `textLength` code points of the buffer are the field's text,
// the rest what is typed or pasted. Returns -1 when it is refused.
EMSCRIPTEN_KEEPALIVE int mv_field_filter(int textLength, int selStart, int selLength)
{
    Engine& e = TheEngine();
    const std::u32string_view all(e.in);
    const std::size_t split = std::min(static_cast<std::size_t>(std::max(textLength, 0)), all.size());
    const auto entered = e.field.Filter(all.substr(0, split), static_cast<std::size_t>(std::max(selStart, 0)),
                                        static_cast<std::size_t>(std::max(selLength, 0)), all.substr(split));
    return entered ? Hand(*entered) : -1;
}

} // extern "C"
