#include "SaveFiles.h"

#include "GifFile.h"
#include "PngFile.h"

#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kDpi = 96; // the window's text size at 100 %, as the exporter draws

// The file's bytes, read from the start of the open stream.
std::vector<std::uint8_t> ReadAll(std::FILE* file)
{
    std::vector<std::uint8_t> bytes;
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file))
        bytes.clear();
    return bytes;
}

// The writers write to files; in the module these live in memory and are
// removed once read back.
constexpr const char* kPngPath = "/tmp/morvalis-picture.png";
constexpr const char* kGifPath = "/tmp/morvalis-animation.gif";

} // namespace

std::vector<std::uint8_t> PngBytes(const canvas::Image& picture)
{
    std::FILE* file = std::fopen(kPngPath, "w+b");
    if (file == nullptr)
        return {};
    std::vector<std::uint8_t> bytes;
    if (exporter::WritePng(file, picture))
        bytes = ReadAll(file);
    std::fclose(file);
    std::remove(kPngPath);
    return bytes;
}

TGifRecording::TGifRecording(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t lengthMs)
    : fonts_(fonts), request_(request), frames_(std::min(lengthMs, kMaxLengthMs) / kIntervalMs + 1),
      home_(fonts, kDpi)
{
    home_.Restart(0);
    failed_ = request_.deviceWidth <= 0 || request_.deviceHeight <= 0; // a GIF has no empty pictures
}

TGifRecording::~TGifRecording()
{
    gif_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        std::remove(kGifPath);
    }
}

const canvas::Image& TGifRecording::Frame(scene::FrameHome& home, std::uint64_t index)
{
    request_.tick = static_cast<std::uint32_t>(index * kIntervalMs); // at most kMaxLengthMs
    home.Render(request_);
    return home.Picture();
}

// The first pass: how often each colour is drawn, for the file's palette.
void TGifRecording::CountNext()
{
    colours_.Add(Frame(home_, counted_), home_.Damage());
    ++counted_;
}

// The second pass draws the frames afresh from time 0, into the file.
void TGifRecording::WriteNext()
{
    if (!gif_) {
        home_ = scene::FrameHome(fonts_, kDpi);
        home_.Restart(0);
        fd_ = ::open(kGifPath, O_RDWR | O_CREAT | O_TRUNC, 0600);
        gif_ = std::make_unique<exporter::GifFile>(fd_, request_.deviceWidth, request_.deviceHeight,
                                                   colours_.MostFrequent(exporter::kMaxPaletteSize - 1));
    }
    const canvas::Image& picture = Frame(home_, written_);
    failed_ = !gif_->IsOpen() || !gif_->AddFrame(picture, kIntervalMs, home_.Damage());
    ++written_;
}

bool TGifRecording::Step(double budgetMs)
{
    const double until = emscripten_get_now() + budgetMs;
    do {
        if (failed_ || Done() == Steps())
            break;
        if (counted_ < frames_)
            CountNext();
        else
            WriteNext();
    } while (emscripten_get_now() < until);
    return !failed_;
}

std::vector<std::uint8_t> TGifRecording::Finish()
{
    if (failed_ || Done() != Steps() || !gif_ || !gif_->Finish())
        return {};
    gif_.reset();
    std::vector<std::uint8_t> bytes;
    const int fd = std::exchange(fd_, -1);
    if (std::FILE* file = ::fdopen(fd, "rb")) {
        bytes = ReadAll(file);
        std::fclose(file);
    } else {
        ::close(fd);
    }
    std::remove(kGifPath);
    return bytes;
}
