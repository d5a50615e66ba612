#pragma once

#include "ByteSink.h"
#include "Color.h"
#include "Image.h"
#include "Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace imagefiles {

enum class Format { Png, Gif };

// The format a file name asks for by its ending (".png", ".gif", in any
// case); none for a name that is only the ending or has another.
std::optional<Format> FormatOfName(std::string_view name);

// Every image file is written through this: frames of the writer's size go
// in, the file's bytes come out into the sink. A still picture's format
// (PNG) takes exactly one frame; an animation's (GIF) any number, each shown
// for its delay.
class ImageWriter {
public:
    virtual ~ImageWriter() = default;

    // Appends a frame of the writer's size. `damage`: the only pixels that
    // can differ from the frame before (a frame home's Damage()); a format
    // may use it to store less. False once anything failed.
    virtual bool AddFrame(const canvas::Image& image, std::uint32_t delayMs, std::span<const canvas::Rect> damage) = 0;
    // The same for a frame that may differ anywhere.
    bool AddFrame(const canvas::Image& image, std::uint32_t delayMs = 0);
    // Completes the file and flushes the sink. False if any frame failed,
    // the frames do not make a file of the format, or the sink failed; the
    // bytes written are then no whole file.
    virtual bool Finish() = 0;
};

struct WriterSettings {
    int width = 0;
    int height = 0;
    // A GIF's palette for the whole file, up to 255 colours (say a
    // ColourCount's most frequent); empty: the first frame's most frequent.
    std::vector<canvas::Color> palette;
};

// A writer of `format` into `sink`, which must outlive it.
std::unique_ptr<ImageWriter> MakeWriter(Format format, ByteSink& sink, WriterSettings settings);

// One picture as a file of `format`, into the sink.
bool WriteImage(Format format, ByteSink& sink, const canvas::Image& image);

} // namespace imagefiles
