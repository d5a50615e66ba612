#include "GifFile.h"

#include "Palette.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace imagefiles {

namespace {

int PaletteBits(std::size_t colours)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

struct FreeMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, FreeMap>;

// None for an empty palette; also none when giflib has no memory for it.
ColourMap MakeMap(const std::vector<canvas::Color>& palette)
{
    if (palette.empty())
        return nullptr;
    ColourMap map(GifMakeMapObject(1 << PaletteBits(palette.size()), nullptr));
    if (!map)
        return nullptr;
    std::fill(map->Colors, map->Colors + map->ColorCount, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        map->Colors[i] = GifColorType{canvas::Red(palette[i]), canvas::Green(palette[i]), canvas::Blue(palette[i])};
    return map;
}

// A colour whose nearest palette colour is farther than this in a channel is
// kept exactly, in a palette of the frame's own.
constexpr int kFar = 48;
// No colour: what the picture holds before the first frame.
constexpr canvas::Color kNothingShown = 0xFF000000u;

bool IsFar(canvas::Color a, canvas::Color b)
{
    return std::abs(int{canvas::Red(a)} - canvas::Red(b)) > kFar || std::abs(int{canvas::Green(a)} - canvas::Green(b)) > kFar
           || std::abs(int{canvas::Blue(a)} - canvas::Blue(b)) > kFar;
}

} // namespace

// giflib's output, counted as written only when the sink took all of it.
// giflib does not look whether the trailer was written, so a failure is
// also remembered.
int GifFile::WriteToSink(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* file = static_cast<GifFile*>(gif->UserData);
    const auto size = static_cast<std::size_t>(std::max(length, 0));
    if (file->sink_.Write({bytes, size}))
        return length;
    file->sinkFailed_ = true;
    return 0;
}

GifFile::GifFile(ByteSink& sink, int width, int height, std::vector<canvas::Color> palette)
    : sink_(sink), width_(width), height_(height), palette_(std::move(palette))
{
    if (palette_.size() >= kMaxPaletteSize)
        palette_.resize(kMaxPaletteSize - 1);
    for (canvas::Color& colour : palette_)
        colour &= 0xFFFFFFu;
    int error = 0;
    gif_ = EGifOpen(this, WriteToSink, &error);
    if (gif_ == nullptr) {
        ok_ = false;
        return;
    }
    EGifSetGifVersion(gif_, true);
}

GifFile::~GifFile()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

bool GifFile::WriteLoop()
{
    // NETSCAPE2.0 application block: loop count 0, forever.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK
           && EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_OK
           && EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

int GifFile::NextDelay(std::uint32_t delayMs)
{
    elapsedMs_ += delayMs;
    const std::uint64_t until = (elapsedMs_ + 5) / 10;
    const auto delay = static_cast<int>(std::min<std::uint64_t>(until - elapsedCentiseconds_, 65535));
    elapsedCentiseconds_ = until;
    return delay;
}

bool GifFile::AddFrame(const canvas::Image& image, std::uint32_t delayMs, std::span<const canvas::Rect> damage)
{
    if (!IsOpen() || image.Width() != width_ || image.Height() != height_)
        return ok_ = false;
    const int delay = NextDelay(delayMs);
    if (shown_.empty())
        return ok_ = WriteFirst(image, delay);
    return ok_ = WriteChanged(image, MarkChanged(image, damage), delay);
}

int GifFile::Entry(canvas::Color colour)
{
    const auto found = global_.find(colour);
    if (found != global_.end())
        return found->second;
    // The last entry is the transparent one, no colour to draw with.
    const auto colours = std::span<const canvas::Color>(palette_).first(palette_.size() - 1);
    const std::uint8_t nearest = Nearest(colours, colour);
    return global_[colour] = IsFar(colours[nearest], colour) ? kOwnPalette : nearest;
}

canvas::Color GifFile::Shown(canvas::Color colour)
{
    const int entry = Entry(colour);
    return entry == kOwnPalette ? colour : palette_[static_cast<std::size_t>(entry)];
}

canvas::Rect GifFile::MarkChanged(const canvas::Image& image, std::span<const canvas::Rect> damage)
{
    canvas::Rect box{width_, height_, 0, 0};
    for (const canvas::Rect& rect : damage) {
        const canvas::Rect within = rect.Intersected({0, 0, width_, height_});
        if (within.IsEmpty())
            continue;
        for (auto y = static_cast<int>(within.top); y < within.bottom; ++y) {
            const std::uint32_t* row = image.Row(y);
            const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            for (auto x = static_cast<int>(within.left); x < within.right; ++x) {
                const std::size_t pixel = base + static_cast<std::size_t>(x);
                if (changed_[pixel] != 0 || Shown(row[x] & 0xFFFFFFu) == shown_[pixel])
                    continue;
                changed_[pixel] = 1;
                box = {std::min<std::int64_t>(box.left, x), std::min<std::int64_t>(box.top, y),
                       std::max<std::int64_t>(box.right, x + 1), std::max<std::int64_t>(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// Without a palette given, the first frame sets the file's: its 255 most
// frequent colours and a transparent entry.
bool GifFile::WriteFirst(const canvas::Image& image, int delay)
{
    const canvas::Rect whole{0, 0, width_, height_};
    if (palette_.empty()) {
        ColourCount count;
        count.Add(image, std::span(&whole, 1));
        palette_ = count.MostFrequent(kMaxPaletteSize - 1);
        if (palette_.empty()) // a picture without pixels
            palette_.push_back(canvas::clWhite);
    }
    palette_.push_back(canvas::clWhite); // the transparent entry
    if (!WriteScreen(palette_))
        return false;
    // Nothing is shown yet: every pixel changes, none is transparent.
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    shown_.assign(pixels, kNothingShown);
    changed_.assign(pixels, 0);
    return WriteChanged(image, MarkChanged(image, std::span(&whole, 1)), delay);
}

bool GifFile::WriteScreen(const std::vector<canvas::Color>& palette)
{
    const ColourMap map = MakeMap(palette);
    if (!map && !palette.empty())
        return false;
    // Tried once only: giflib would forget the palette of a screen that
    // failed half-way without freeing it.
    screenTried_ = true;
    return EGifPutScreenDesc(gif_, width_, height_, 8, 0, map.get()) == GIF_OK && WriteLoop();
}

// Within the box, the changed pixels are drawn and the others transparent,
// so the frame before shows through. A frame whose changed pixels include a
// colour far from every entry of the file's palette gets a palette of its
// own: exact for up to 255 colours.
bool GifFile::WriteChanged(const canvas::Image& image, const canvas::Rect& changed, int delay)
{
    if (changed.IsEmpty()) {
        // Nothing changed; the frame still takes its time on screen.
        return WriteImage({0, 0, 1, 1}, {}, {Transparent()}, delay, Transparent());
    }
    // Within the picture, so every side fits an int.
    const struct {
        int left, top, right, bottom;
    } box{static_cast<int>(changed.left), static_cast<int>(changed.top), static_cast<int>(changed.right),
          static_cast<int>(changed.bottom)};
    // The changed pixels' colours and their entries in the file's palette.
    std::vector<canvas::Color> colours;
    std::vector<int> entries;
    bool own = false;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = box.left; x < box.right; ++x) {
            if (changed_[base + static_cast<std::size_t>(x)] == 0)
                continue;
            colours.push_back(image.Row(y)[x] & 0xFFFFFFu);
            entries.push_back(Entry(colours.back()));
            own = own || entries.back() == kOwnPalette;
        }
    }
    const std::size_t area = static_cast<std::size_t>(box.right - box.left) * static_cast<std::size_t>(box.bottom - box.top);
    const bool anyTransparent = colours.size() < area;
    IndexedFrame local;
    if (own) {
        local = IndexColours(colours, kMaxPaletteSize - 1, [&](canvas::Color c) { return Entry(c) == kOwnPalette; });
        local.palette.push_back(canvas::clWhite);
    }
    const std::vector<canvas::Color>& palette = own ? local.palette : palette_;
    const auto transparent = static_cast<std::uint8_t>(palette.size() - 1);

    std::vector<std::uint8_t> indices;
    indices.reserve(area);
    std::size_t next = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = box.left; x < box.right; ++x) {
            const std::size_t pixel = base + static_cast<std::size_t>(x);
            if (changed_[pixel] == 0) {
                indices.push_back(transparent);
                continue;
            }
            changed_[pixel] = 0;
            const auto index = own ? local.indices[next] : static_cast<std::uint8_t>(entries[next]);
            ++next;
            indices.push_back(index);
            shown_[pixel] = palette[index];
        }
    }
    return WriteImage(changed, own ? local.palette : std::vector<canvas::Color>{}, indices, delay,
                      anyTransparent ? transparent : NO_TRANSPARENT_COLOR);
}

// Each frame stays on screen under the next (disposal "do not dispose"), so
// a later frame's box is drawn over it. An empty palette means the file's.
bool GifFile::WriteImage(const canvas::Rect& box, const std::vector<canvas::Color>& palette,
                         const std::vector<std::uint8_t>& indices, int delay, int transparent)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);

    const ColourMap map = MakeMap(palette);
    if (!map && !palette.empty())
        return false;
    // giflib keeps a copy of the last frame's own palette and, for a frame
    // without one, forgets it without freeing it: free it here.
    if (!map && gif_->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    // Within the picture, so every side fits an int.
    const auto width = static_cast<int>(box.Width());
    const auto height = static_cast<int>(box.Height());
    bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_OK
                   && EGifPutImageDesc(gif_, static_cast<int>(box.left), static_cast<int>(box.top), width, height, false,
                                       map.get()) == GIF_OK;
    auto* line = const_cast<GifPixelType*>(indices.data());
    for (int y = 0; written && y < height; ++y)
        written = EGifPutLine(gif_, line + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width) == GIF_OK;
    return written;
}

bool GifFile::Finish()
{
    if (gif_ == nullptr)
        return false;
    // A file without frames still needs its screen.
    if (!screenTried_)
        ok_ = WriteScreen({}) && ok_;
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    gif_ = nullptr;
    return ok_ && closed && !sinkFailed_ && sink_.Flush();
}

} // namespace imagefiles
