/*
 * Picks a file format from a name's ending and builds the matching writer behind the common
 * interface. A still picture goes through the same path as an animation: make a writer, add one
 * frame, finish.
 */
#include "ImageWriter.h"

#include "GifFile.h"
#include "PngFile.h"

#include <algorithm>
#include <string>

namespace imagefiles {

namespace {

bool EndsWith(std::string_view name, std::string_view ending)
{
    // Also keeps the subtraction below from wrapping when the name is shorter than the ending.
    if (name.size() <= ending.size())
        return false;
    std::string tail(name.substr(name.size() - ending.size()));
    // ASCII only: the locale has no say in a file name's ending.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return tail == ending;
}

} // namespace

std::optional<Format> FormatOfName(std::string_view name)
{
    if (EndsWith(name, ".png"))
        return Format::Png;
    if (EndsWith(name, ".gif"))
        return Format::Gif;
    return std::nullopt;
}

bool ImageWriter::AddFrame(const canvas::Image& image, std::uint32_t delayMs)
{
    // The whole picture counts as damage; the span points at this local, so it is valid only
    // during the call.
    const canvas::Rect whole = image.Bounds();
    return AddFrame(image, delayMs, std::span(&whole, 1));
}

std::unique_ptr<ImageWriter> MakeWriter(Format format, ByteSink& sink, WriterSettings settings)
{
    switch (format) {
    case Format::Png: return std::make_unique<PngFile>(sink, settings.width, settings.height);
    case Format::Gif:
        return std::make_unique<GifFile>(sink, settings.width, settings.height, std::move(settings.palette));
    }
    // Reached only by a value that is none of the enumerators.
    return nullptr;
}

bool WriteImage(Format format, ByteSink& sink, const canvas::Image& image)
{
    const std::unique_ptr<ImageWriter> writer = MakeWriter(format, sink, {image.Width(), image.Height(), {}});
    // The order matters: Finish runs only once the frame was accepted.
    return writer != nullptr && writer->AddFrame(image) && writer->Finish();
}

} // namespace imagefiles
