// The WebAssembly module's entry points: plain C functions over the core
// (the program's user actions, the picture's description, the speed field's
// rules and its spin button, the texts) and over the image file writers.
// web/engine.js wraps them for the page and the tests; strings cross as
// UTF-8 (out) and as arrays of code points (in and out of the speed field's
// rules), and an action's core::Result as a JSON text.
#include "FontService.h"
#include "Language.h"
#include "LessonLink.h"
#include "MissingFont.h"
#include "SaveFiles.h"
#include "Program.h"
#include "PictureDescription.h"
#include "SpinEditText.h"
#include "SpinRepeat.h"
#include "ClickSound.h"
#include "Utf8.h"
#include "ZoomFit.h"
#include "Texts.h"
#include "Frame.h"
#include "NumberText.h"
#include "Utf8.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

// A browser canvas cannot be larger; the bound keeps a bad size from asking
// for gigabytes.
constexpr int kMaxDevicePixels = 16384;

// The page's clock: milliseconds as an unsigned 32-bit count, wrapping as
// the desktop's does. A test may hold it still.
std::optional<std::uint32_t> fixedTick;

std::uint32_t TickCount()
{
    if (fixedTick)
        return *fixedTick;
    const double now = std::floor(emscripten_get_now());
    // Wrapped as JavaScript's `>>> 0` would; fmod keeps the conversion in range.
    const double wrapped = std::fmod(now, 4294967296.0);
    return static_cast<std::uint32_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped);
}

struct Engine {
    Engine() { core::ReportMissingFont(fonts); }

    canvas::FontService fonts;
    // The page's language decides every separator (core::NumberStyle).
    core::Program program{TickCount, &fonts, canvas::kWindowDpi, core::NumberStyle::OfLanguage()};
    core::PictureDescription description;
    core::PictureDescription::Step describe;
    core::SpinEditText field{U'.'};
    core::SpinRepeat spin;
    std::vector<std::uint32_t> rgba;  // the picture as canvas ImageData bytes
    std::vector<std::int32_t> damage; // left, top, right, bottom per rectangle
    std::u32string in;                // text handed in by the page
    std::u32string out;               // text handed back to it
    std::string text;                 // a UTF-8 text handed back
    scene::FrameRequest view;         // as the last frame was drawn
    std::unique_ptr<GifDownload> gif;
    std::string gifName;              // as its speed and length ask
    std::vector<std::uint8_t> file;   // a saved file handed back
    std::string fileName;
    std::vector<float> click;         // a click's samples
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

// 0xFFRRGGBB words into R, G, B, A bytes, for the damaged rectangles only.
void ConvertDamage(Engine& e)
{
    const canvas::Image& picture = e.program.Scene().Picture();
    const int w = picture.Width();
    const int h = picture.Height();
    e.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    e.damage.clear();
    for (const canvas::Rect& rect : e.program.Scene().Damage()) {
        // Within the picture, so every side fits an int.
        const canvas::Rect r = rect.Intersected(canvas::Rect{0, 0, w, h});
        if (r.IsEmpty())
            continue;
        e.damage.insert(e.damage.end(), {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
                                         static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)});
        for (auto y = static_cast<int>(r.top); y < r.bottom; ++y) {
            const std::uint32_t* src = picture.Row(y);
            std::uint32_t* dst = e.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            for (auto x = static_cast<int>(r.left); x < r.right; ++x) {
                const std::uint32_t p = src[x];
                dst[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
            }
        }
    }
}

int Clamp(int pixels) { return std::clamp(pixels, 0, kMaxDevicePixels); }

// "morvalis-0,30c.png", "morvalis-0,30c-5s.gif": the speed with two
// decimals and the field's separator, so the files of several speeds sort
// and tell apart.
std::string FileName(const scene::FrameRequest& view, const std::string& rest)
{
    const double speed = std::isfinite(view.speed) ? std::clamp(view.speed, 0.0, 9.99) : 0.0;
    std::string number = scene::ExactDecimal(speed, 2);
    if (view.separator == ",")
        std::replace(number.begin(), number.end(), '.', ',');
    return "morvalis-" + number + "c" + rest;
}

int HandFile(std::vector<std::uint8_t> bytes, std::string name)
{
    Engine& e = TheEngine();
    e.file = std::move(bytes);
    e.fileName = e.file.empty() ? std::string() : std::move(name);
    return e.file.empty() ? -1 : static_cast<int>(e.file.size());
}

int Hand(const std::u32string& text)
{
    TheEngine().out = text;
    return static_cast<int>(text.size());
}

const char* HandText(std::string text)
{
    TheEngine().text = std::move(text);
    return TheEngine().text.c_str();
}

// A JSON string: quotes, backslashes and control characters escaped.
void AppendJson(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJson(std::string& out, double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", std::isfinite(number) ? number : 0.0);
    out += text;
}

// A JSON object written member by member; an empty optional leaves its
// member out.
class JsonObject {
public:
    void Add(std::string_view name, bool value)
    {
        Key(name);
        out_ += value ? "true" : "false";
    }
    void Add(std::string_view name, double value)
    {
        Key(name);
        AppendJson(out_, value);
    }
    void Add(std::string_view name, int value) { Add(name, static_cast<double>(value)); }
    void Add(std::string_view name, std::string_view value)
    {
        Key(name);
        AppendJson(out_, value);
    }
    // Else a literal would be taken for a flag.
    void Add(std::string_view name, const char* value) { Add(name, std::string_view(value)); }
    // A member whose value is JSON written already.
    void AddJson(std::string_view name, std::string_view json)
    {
        Key(name);
        out_ += json;
    }
    template <typename T>
    void AddIf(std::string_view name, const std::optional<T>& value)
    {
        if (value)
            Add(name, *value);
    }
    std::string Close() && { return std::move(out_) + "}"; }

private:
    void Key(std::string_view name)
    {
        if (out_.size() > 1)
            out_ += ',';
        AppendJson(out_, name);
        out_ += ':';
    }

    std::string out_ = "{";
};

// The clicks of a result: {"dropLater":…, "frameTick":…, "clicks":
// [{"moving":…, "delayMs":…}, …]}.
std::string ClicksJson(const core::ClickBatch& batch, std::uint32_t frameTick)
{
    std::string clicks = "[";
    for (const core::Click& click : batch.clicks) {
        JsonObject one;
        one.Add("moving", click.clock == core::ClickClock::Moving);
        one.Add("delayMs", click.delayMs);
        if (clicks.size() > 1)
            clicks += ',';
        clicks += std::move(one).Close();
    }
    JsonObject out;
    out.Add("dropLater", batch.dropLater);
    out.Add("frameTick", static_cast<double>(frameTick));
    out.AddJson("clicks", clicks + "]");
    return std::move(out).Close();
}

// An action's result as the page applies it (web/page.js): the fields the
// action set, under core::Result's names.
std::string ResultJson(const core::Result& r)
{
    JsonObject out;
    out.AddIf("timerRunning", r.timerRunning);
    out.AddIf("caption", r.caption);
    if (r.clicks != nullptr)
        out.AddJson("clicks", ClicksJson(*r.clicks, r.clicksTick));
    out.AddIf("timeLabel", r.timeLabel);
    if (r.framed)
        out.Add("framed", true);
    if (r.tell)
        out.Add("tell", *r.tell == core::Tell::Speed ? "speed" : "picture");
    out.AddIf("soundOn", r.soundOn);
    out.AddIf("movingFrame", r.movingFrame);
    out.AddIf("speedCaption", r.speedCaption);
    out.AddIf("explanation", r.explanation);
    out.AddIf("triangle", r.triangle);
    if (r.drawNow)
        out.Add("drawNow", true);
    out.AddIf("announcement", r.announcement);
    out.AddIf("rate", r.rate);
    out.AddIf("stepping", r.stepping);
    return std::move(out).Close();
}

const char* HandResult(const core::Result& result)
{
    return HandText(ResultJson(result));
}

// The buffer's text as UTF-8.
std::string InText()
{
    std::string text;
    for (const char32_t c : TheEngine().in)
        text += canvas::EncodeCodePoint(c);
    return text;
}

core::SpinRepeat::Half Half(int half)
{
    return half > 0 ? core::SpinRepeat::Half::Up : half < 0 ? core::SpinRepeat::Half::Down : core::SpinRepeat::Half::None;
}

int HalfNumber(core::SpinRepeat::Half half)
{
    return half == core::SpinRepeat::Half::Up ? 1 : half == core::SpinRepeat::Half::Down ? -1 : 0;
}

} // namespace

extern "C" {

// --- the user's actions, each answering with its result (ResultJson)

EMSCRIPTEN_KEEPALIVE const char* mv_show() { return HandResult(TheEngine().program.Show()); }
EMSCRIPTEN_KEEPALIVE const char* mv_press_button() { return HandResult(TheEngine().program.PressButton()); }
EMSCRIPTEN_KEEPALIVE const char* mv_speed_changed() { return HandResult(TheEngine().program.SpeedChanged()); }
EMSCRIPTEN_KEEPALIVE const char* mv_sound_toggle() { return HandResult(TheEngine().program.ToggleSound()); }
EMSCRIPTEN_KEEPALIVE const char* mv_set_triangle(int on) { return HandResult(TheEngine().program.SetTriangle(on != 0)); }
EMSCRIPTEN_KEEPALIVE const char* mv_presented(int on) { return HandResult(TheEngine().program.Presented(on != 0)); }
EMSCRIPTEN_KEEPALIVE const char* mv_set_rate(int k) { return HandResult(TheEngine().program.SetRate(k)); }
EMSCRIPTEN_KEEPALIVE const char* mv_toggle_slow_motion() { return HandResult(TheEngine().program.ToggleSlowMotion()); }
EMSCRIPTEN_KEEPALIVE const char* mv_step_units(int direction)
{
    return HandResult(TheEngine().program.StepUnits(direction));
}
EMSCRIPTEN_KEEPALIVE const char* mv_step_reflection(int direction)
{
    return HandResult(TheEngine().program.StepReflection(direction));
}
EMSCRIPTEN_KEEPALIVE const char* mv_continue() { return HandResult(TheEngine().program.Continue()); }
EMSCRIPTEN_KEEPALIVE const char* mv_set_moving_frame(int on)
{
    return HandResult(TheEngine().program.SetMovingFrame(on != 0));
}

// A timer tick or a paint request: draws the frame for now; returns the
// number of damaged rectangles, whose pixels mv_rgba() then holds, and
// mv_frame_result() the frame's result.
EMSCRIPTEN_KEEPALIVE int mv_frame(double speed, int width, int height, double scale)
{
    Engine& e = TheEngine();
    scene::FrameRequest view;
    view.speed = speed;
    view.deviceWidth = Clamp(width);
    view.deviceHeight = Clamp(height);
    view.scale = scale;
    const core::Result result = e.program.Frame(view);
    // As the frame was drawn, for the files saved from it.
    e.view = view;
    e.program.Numbers().Apply(e.view);
    e.program.Scene().SeenAs(e.view);
    ResultJson(result).swap(e.text);
    ConvertDamage(e);
    return static_cast<int>(e.damage.size() / 4);
}
EMSCRIPTEN_KEEPALIVE const char* mv_frame_result() { return TheEngine().text.c_str(); }

// A click due longer ago than this (s) is not played any more.
EMSCRIPTEN_KEEPALIVE double mv_late_click_seconds() { return core::ClickSound::kLateSeconds; }

// What the page reads between actions.
EMSCRIPTEN_KEEPALIVE int mv_running() { return TheEngine().program.Scene().Running() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int mv_timer_ms() { return core::Clocks::kTimerIntervalMs; }
EMSCRIPTEN_KEEPALIVE const char* mv_button_caption()
{
    return HandText(std::string(TheEngine().program.Scene().ButtonCaption()));
}

// A clock's click (0 resting, 1 moving) at `rate` samples a second; its
// length is mv_click_length().
EMSCRIPTEN_KEEPALIVE const float* mv_click(int clock, int rate)
{
    Engine& e = TheEngine();
    const int r = std::clamp(rate, 8000, 384000);
    e.click.resize(static_cast<std::size_t>(core::kClickSeconds * r));
    for (std::size_t i = 0; i < e.click.size(); ++i)
        e.click[i] = core::ClickSample(clock == 1 ? core::ClickClock::Moving : core::ClickClock::Resting, static_cast<double>(i) / r);
    return e.click.data();
}
EMSCRIPTEN_KEEPALIVE int mv_click_length() { return static_cast<int>(TheEngine().click.size()); }

EMSCRIPTEN_KEEPALIVE const std::uint32_t* mv_rgba() { return TheEngine().rgba.data(); }
EMSCRIPTEN_KEEPALIVE const std::int32_t* mv_damage() { return TheEngine().damage.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* mv_picture() { return TheEngine().program.Scene().Picture().Bits(); }
EMSCRIPTEN_KEEPALIVE int mv_picture_width() { return TheEngine().program.Scene().Picture().Width(); }
EMSCRIPTEN_KEEPALIVE int mv_picture_height() { return TheEngine().program.Scene().Picture().Height(); }
// The next frame redraws the whole picture (after the canvas was cleared).
EMSCRIPTEN_KEEPALIVE void mv_invalidate() { TheEngine().program.Invalidate(); }
// The em of the picture's text in device pixels, as the last frame drew it:
// how readable the picture is on the page.
EMSCRIPTEN_KEEPALIVE double mv_text_em()
{
    return scene::kSceneFontPoints * canvas::kWindowDpi / 72.0 * TheEngine().program.Scene().LastPlacement().scale;
}
// The presentation's enlargement for a screen this many CSS pixels high: the
// design picture's height fills it (about 1.75 on 1920 × 1080).
EMSCRIPTEN_KEEPALIVE double mv_presentation_scale(double screenHeight)
{
    return core::PresentationScale(screenHeight);
}
// The presentation's enlargement of the strip, up to `most`, as far as the
// clocks stay as tall as the window drew them. The page measured the picture
// `pictureHeight` device pixels high in a window `height` high with the
// strip enlarged by `most`; at a smaller scale the strip takes a share that
// much smaller, or less where its controls then flow into fewer rows.
EMSCRIPTEN_KEEPALIVE double mv_presentation_strip_scale(double most, int width, int height, int pictureHeight,
                                                        double ratio)
{
    const double strip = std::max(0, height - pictureHeight);
    const auto box = [&](double scale) {
        const double taken = strip * scale / most; // asked only where `most` is above 1
        return core::ZoomSize{width, static_cast<int>(std::floor(std::max(0.0, height - taken)))};
    };
    return TheEngine().program.PresentationKeepingClocks(most, box, ratio);
}
// The picture's enlargement in a box of device pixels at `ratio` device
// pixels per CSS pixel, the strip enlarged by `most`: the same, or less
// where the box came out lower than that estimate.
EMSCRIPTEN_KEEPALIVE double mv_presentation_picture_scale(double most, int width, int height, double ratio)
{
    return TheEngine().program.PresentationKeepingClocks(
        most, [&](double) { return core::ZoomSize{width, height}; }, ratio);
}

// The picture's description. Each call below leaves a step: 1 from
// mv_describe_now() when it is to be shown now; otherwise mv_describe_wait()
// says how long until mv_description_due().
// A frame was drawn (its result's `framed`).
EMSCRIPTEN_KEEPALIVE void mv_description_frame()
{
    TheEngine().describe = TheEngine().description.Frame(TheEngine().program.Scene());
}
EMSCRIPTEN_KEEPALIVE int mv_describe_now() { return TheEngine().describe.publish ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int mv_describe_wait() { return TheEngine().describe.waitMs; }
EMSCRIPTEN_KEEPALIVE int mv_reread_pause_ms() { return static_cast<int>(core::PictureDescription::kRereadPauseMs); }
EMSCRIPTEN_KEEPALIVE void mv_description_due() { TheEngine().describe = TheEngine().description.Due(); }
// A user action (start, stop): the picture is told at once.
EMSCRIPTEN_KEEPALIVE void mv_description_urge() { TheEngine().describe = TheEngine().description.Urge(); }
// A new speed: its dilatation factor is told at once.
EMSCRIPTEN_KEEPALIVE void mv_description_urge_speed() { TheEngine().describe = TheEngine().description.UrgeSpeed(); }
// The picture took the focus, which reads its description.
EMSCRIPTEN_KEEPALIVE void mv_description_hush() { TheEngine().description.Hush(); }
EMSCRIPTEN_KEEPALIVE const char* mv_description() { return HandText(TheEngine().description.Text()); }
// What the live region tells unasked: brief news, heard out before the next.
EMSCRIPTEN_KEEPALIVE const char* mv_announcement() { return HandText(TheEngine().description.Announcement()); }

// A text of the program's table by its key ("Start", "Explanation", …),
// handed in through mv_in like the field's texts.
EMSCRIPTEN_KEEPALIVE const char* mv_text()
{
    std::string key;
    for (const char32_t c : TheEngine().in)
        key.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return HandText(std::string(core::text::Lookup(key)));
}

// The languages the module has texts for, as "de,en": German and every
// catalogue compiled in.
EMSCRIPTEN_KEEPALIVE const char* mv_languages() { return MORVALIS_WEB_LANGUAGES; }

// Speaks the first of the languages in the buffer ("en-US,fr,de", best
// first) that the module has, German when it has none of them; returns the
// one chosen.
EMSCRIPTEN_KEEPALIVE const char* mv_use_languages()
{
    std::vector<std::string> tags(1);
    for (const char32_t c : TheEngine().in) {
        if (c == U',')
            tags.emplace_back();
        else
            tags.back().push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    const std::string folder = core::language::CatalogueFolder();
    const std::string language =
        core::language::Choose(tags, [&](const std::string& l) { return core::language::HasCatalogue(folder, l); });
    core::language::Use(language, folder);
    TheEngine().program.SetNumbers(core::NumberStyle::OfLanguage());
    return HandText(language);
}

// --- a lesson in a link (core/LessonLink.h). The address comes in through
// mv_in as code points; the answers are UTF-8.

// The settings the address asks for, as JSON: {"language": "en", "speed":
// 0.8, "slow": 5, "triangle": true, "frame": "moving", "present": true,
// "run": true, "warnings": ["…"]}, each setting only where the address
// names it readably.
EMSCRIPTEN_KEEPALIVE const char* mv_lesson_read()
{
    const std::string folder = core::language::CatalogueFolder();
    const core::lesson::Reading reading = core::lesson::Read(
        InText(), [&](const std::string& l) { return core::language::HasCatalogue(folder, l); });
    const core::lesson::Settings& s = reading.settings;
    JsonObject out;
    out.AddIf("language", s.language);
    out.AddIf("speed", s.speed);
    out.AddIf("slow", s.slow);
    out.AddIf("triangle", s.triangle);
    if (s.frame)
        out.Add("frame", *s.frame == core::lesson::Frame::Moving ? "moving" : "resting");
    out.AddIf("present", s.present);
    out.AddIf("run", s.run);
    std::string warnings = "[";
    for (const std::string& warning : reading.warnings) {
        if (warnings.size() > 1)
            warnings += ',';
        AppendJson(warnings, warning);
    }
    out.AddJson("warnings", warnings + "]");
    return HandText(std::move(out).Close());
}

// The link that reproduces the settings given, on the page whose address
// is in the buffer after the language and a line break ("en\nhttps://…";
// an empty language leaves it to each reader's browser). `slow` is 1, 2, 5
// or 10; the flags are 0 or 1.
EMSCRIPTEN_KEEPALIVE const char* mv_lesson_link(double speed, int slow, int triangle, int movingFrame, int present,
                                                int run)
{
    const std::string in = InText();
    const std::size_t lineBreak = in.find('\n');
    core::lesson::Settings s;
    if (lineBreak != std::string::npos && lineBreak > 0)
        s.language = in.substr(0, lineBreak);
    s.speed = speed;
    s.slow = slow;
    s.triangle = triangle != 0;
    s.frame = movingFrame != 0 ? core::lesson::Frame::Moving : core::lesson::Frame::Resting;
    s.present = present != 0;
    s.run = run != 0;
    return HandText(core::lesson::LinkAddress(lineBreak == std::string::npos ? in : in.substr(lineBreak + 1), s));
}

// The options as the core holds them, as a link writes them: the slow
// motion (1, 2, 5 or 10), the triangle, the frame seen from.
EMSCRIPTEN_KEEPALIVE int mv_lesson_slow() { return TheEngine().program.Scene().Rate(); }
EMSCRIPTEN_KEEPALIVE int mv_triangle_on() { return TheEngine().program.TriangleOn() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int mv_moving_frame() { return TheEngine().program.Scene().MovingFrame() ? 1 : 0; }

// The <iframe> code for the address in the buffer, in the language in use;
// empty for an address that is not http, https or file.
EMSCRIPTEN_KEEPALIVE const char* mv_lesson_embed()
{
    return HandText(core::lesson::EmbedCode(InText()));
}

// --- saving. The file comes back through mv_file() and mv_file_name().

// The picture as the last frame drew it, at its device size, as a PNG.
// Returns the file's size, or -1 when there is no picture or it cannot be
// written. A picture laid out smaller than its box (a phone's) leaves the
// box white below or beside it: the file holds the drawn picture only.
EMSCRIPTEN_KEEPALIVE int mv_save_png()
{
    Engine& e = TheEngine();
    return HandFile(PngBytes(e.program.Scene().Picture(), e.program.Scene().Drawn()), FileName(e.view, ".png"));
}

// An animation of `seconds` (as the page's length choice offers them) from
// time 0 at the last frame's speed, size and scale. Returns the number of
// steps it takes (0 when there is no picture).
EMSCRIPTEN_KEEPALIVE int mv_gif_start(int seconds)
{
    Engine& e = TheEngine();
    const scene::FrameRequest& request = e.view;
    const int most = static_cast<int>(GifDownload::kMaxLengthMs / 1000);
    const auto length = static_cast<std::uint32_t>(std::clamp(seconds, 0, most)) * 1000u;
    e.gif = std::make_unique<GifDownload>(&e.fonts, request, length);
    if (e.gif->Failed()) {
        e.gif.reset();
        return 0;
    }
    const std::uint32_t ms = e.gif->LengthMs();
    e.gifName = FileName(e.view, "-" + (ms % 1000 == 0 ? std::to_string(ms / 1000) + "s" : std::to_string(ms) + "ms")
                                     + ".gif");
    return static_cast<int>(e.gif->Steps());
}

// Works on the animation for one step's budget; returns the steps done so
// far, or -1 once it failed.
EMSCRIPTEN_KEEPALIVE int mv_gif_step()
{
    GifDownload* gif = TheEngine().gif.get();
    if (gif == nullptr || !gif->Step())
        return -1;
    return static_cast<int>(gif->Done());
}

// The finished animation: its size, or -1.
EMSCRIPTEN_KEEPALIVE int mv_gif_finish()
{
    Engine& e = TheEngine();
    std::vector<std::uint8_t> bytes = e.gif ? e.gif->Finish() : std::vector<std::uint8_t>();
    e.gif.reset();
    return HandFile(std::move(bytes), e.gifName);
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* mv_file() { return TheEngine().file.data(); }
EMSCRIPTEN_KEEPALIVE const char* mv_file_name() { return TheEngine().fileName.c_str(); }
// The page has taken the file.
EMSCRIPTEN_KEEPALIVE void mv_file_free() { TheEngine().file = {}; }

// For tests: hold the clock at `tick`, or let it run again (free).
EMSCRIPTEN_KEEPALIVE void mv_fix_tick(std::uint32_t tick) { fixedTick = tick; }
EMSCRIPTEN_KEEPALIVE void mv_free_tick() { fixedTick.reset(); }

// --- the speed field. The page writes a text's code points into the buffer
// from mv_in(n) before each call; results come back through mv_out().

EMSCRIPTEN_KEEPALIVE char32_t* mv_in(int length)
{
    Engine& e = TheEngine();
    e.in.assign(static_cast<std::size_t>(std::max(length, 0)), U'\0');
    return e.in.data();
}
EMSCRIPTEN_KEEPALIVE const char32_t* mv_out() { return TheEngine().out.data(); }

// The field writes with the separator of the page's language
// (core::NumberStyle::OfLanguage).
EMSCRIPTEN_KEEPALIVE void mv_set_separator()
{
    TheEngine().field.SetSeparator(TheEngine().program.Numbers().field);
}
// The language changed while the field shows the text in the buffer: the
// text as it now reads, or -1 when the separator stays.
EMSCRIPTEN_KEEPALIVE int mv_field_change_separator()
{
    const auto changed = TheEngine().field.ChangeSeparator(TheEngine().program.Numbers().field, TheEngine().in);
    return changed ? Hand(*changed) : -1;
}
EMSCRIPTEN_KEEPALIVE double mv_field_min() { return core::SpinEditText::MinValue; }
EMSCRIPTEN_KEEPALIVE double mv_field_max() { return core::SpinEditText::MaxValue; }
EMSCRIPTEN_KEEPALIVE double mv_field_start() { return core::SpinEditText::StartValue; }

EMSCRIPTEN_KEEPALIVE double mv_field_read() { return TheEngine().field.Read(TheEngine().in); }
EMSCRIPTEN_KEEPALIVE int mv_field_write(double value) { return Hand(TheEngine().field.Write(value)); }
EMSCRIPTEN_KEEPALIVE int mv_field_leave() { return Hand(TheEngine().field.Leave(TheEngine().in)); }
EMSCRIPTEN_KEEPALIVE int mv_field_leave_restarts() { return TheEngine().field.LeaveRestarts(TheEngine().in); }

// A key (FieldKey's order: Up, Down, PageUp, PageDown, Enter, Other) on the
// text in the buffer: the text after it, or -1 when the key is not the
// field's.
EMSCRIPTEN_KEEPALIVE int mv_field_key(int key)
{
    const int known = std::clamp(key, 0, static_cast<int>(core::FieldKey::Other));
    const auto after = TheEngine().field.Key(static_cast<core::FieldKey>(known), TheEngine().in);
    return after ? Hand(*after) : -1;
}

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

// The spin button. Halves are 1 (up), -1 (down) and 0 (none); the press and
// the ticks return the step to make (1, -1 or 0).
EMSCRIPTEN_KEEPALIVE int mv_spin_half_at(double x, double y, double width, double height)
{
    return HalfNumber(core::SpinRepeat::HalfAt(x, y, width, height));
}
EMSCRIPTEN_KEEPALIVE int mv_spin_press(int half) { return TheEngine().spin.Press(Half(half)); }
EMSCRIPTEN_KEEPALIVE int mv_spin_tick() { return TheEngine().spin.Tick(); }
EMSCRIPTEN_KEEPALIVE void mv_spin_move(int overPressed) { TheEngine().spin.Move(overPressed != 0); }
EMSCRIPTEN_KEEPALIVE void mv_spin_release() { TheEngine().spin.Release(); }
EMSCRIPTEN_KEEPALIVE int mv_spin_pressed() { return HalfNumber(TheEngine().spin.Pressed()); }
EMSCRIPTEN_KEEPALIVE int mv_spin_shown() { return HalfNumber(TheEngine().spin.Shown()); }
EMSCRIPTEN_KEEPALIVE int mv_spin_next_ms() { return TheEngine().spin.NextDelayMs(); }

} // extern "C"
