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
    : recorder_(fonts, request, 0, kIntervalMs, std::min(lengthMs, kMaxLengthMs) / kIntervalMs + 1),
      failed_(request.deviceWidth <= 0 || request.deviceHeight <= 0) // a GIF has no empty pictures
{
}

TGifRecording::~TGifRecording()
{
    gif_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        std::remove(kGifPath);
    }
}

// The second pass's frames go into the memory file, opened on its first.
void TGifRecording::WriteNext()
{
    if (!gif_) {
        fd_ = ::open(kGifPath, O_RDWR | O_CREAT | O_TRUNC, 0600);
        gif_ = recorder_.OpenFile(fd_);
    }
    failed_ = !recorder_.WriteNext(*gif_);
}

bool TGifRecording::Step(double budgetMs)
{
    const double until = emscripten_get_now() + budgetMs;
    do {
        if (failed_ || Done() == Steps())
            break;
        if (recorder_.Counting())
            recorder_.CountNext();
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
