#pragma once

#include "BoxLayout.h"
#include "ImageWriter.h"
#include "Messages.h"
#include "Clocks.h"
#include "SpinEditText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace exporter {

// Bounds that keep an export to a size a classroom machine can draw.
inline constexpr int kMaxDeviceSide = 16384;
inline constexpr double kMaxScale = 8;
inline constexpr std::uint64_t kMaxFrames = 100000;
inline constexpr std::uint64_t kMaxTotalPixels = 20'000'000'000;
inline constexpr std::uint32_t kMinGifInterval = 20;

enum class Format { Png, Gif, PngSeries };

struct ExportOptions {
    double speed = core::SpinEditText::StartValue;
    std::uint32_t from = 0;  // scene time of the first (or only) frame, ms
    std::uint32_t to = 0;    // scene time of the last frame, ms
    // Between frames, ms: the window's timer period for PNG pictures,
    // kGifIntervalMs for a GIF, unless --interval says otherwise.
    std::uint32_t interval = core::Clocks::kTimerIntervalMs;
    int width = scene::kDesignWidth; // the window's picture at the design size
    int height = scene::kDesignHeight;
    double scale = 1;
    int deviceWidth = scene::kDesignWidth; // width × scale, rounded up
    int deviceHeight = scene::kDesignHeight;
    std::optional<std::string> separator; // unset: the locale's
    // Slow motion 1:slow: --from, --to and --interval are then wall time,
    // and the scene time runs at 1/slow of it.
    int slow = 1;
    bool movingFrame = false; // --frame=moving: seen from the moving clock
    bool triangle = false; // the light-clock triangle and its derivation on the picture
    bool force = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    Format format = Format::Png;
    std::string output;

    // The file format each output is written in.
    imagefiles::Format FileFormat() const
    {
        return format == Format::Gif ? imagefiles::Format::Gif : imagefiles::Format::Png;
    }
    std::uint64_t FrameCount() const { return (std::uint64_t{to} - from) / interval + 1; }
    // The scene time of frame `index`.
    std::uint32_t FrameTime(std::uint64_t index) const
    {
        return static_cast<std::uint32_t>(from + index * interval);
    }
};

struct ParseError {
    Message message;
    std::vector<std::string> args;
};

struct ParseResult {
    ExportOptions options;
    std::optional<ParseError> error;
};

// Reads the command line (without the program name). Stops at --help or
// --version, which win over everything else.
ParseResult ParseArguments(const std::vector<std::string>& args);

// Device size for a logical size and scale: rounded up, so the scene's
// layout size at that scale is the logical size again.
int DeviceSide(int logical, double scale);

} // namespace exporter
