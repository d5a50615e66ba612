// Renders one frame of the scene to a PPM file, for looking at the picture
// without the window:
//   render_frame WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm [SCALE [SEPARATOR [FRAME]]]
// WIDTH and HEIGHT are device pixels; SCALE (default 1) is device pixels per
// layout pixel; SEPARATOR (default ",") is the decimal separator, UTF-8;
// FRAME "moving" shows the scene seen from the moving clock, its clocks
// lettered as the program letters them once switched ("resting", the
// default, the usual picture). An
// output name ending in ".raw" gets the picture's own 0xFFRRGGBB words
// instead (little-endian, row by row), which the web edition's pixel test
// compares byte for byte.
#include "Color.h"
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "MissingFont.h"
#include "SceneModel.h"
#include "Clocks.h"

#include "Texts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A binary PPM (P6, 8 bits per channel); an empty image gives a valid 0 x 0
// file.
bool WritePpm(const canvas::Image& image, const std::string& path)
{
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    if (std::fprintf(file.get(), "P6\n%d %d\n255\n", image.Width(), image.Height()) < 0)
        return false;
    std::vector<unsigned char> row(static_cast<std::size_t>(image.Width()) * 3);
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* src = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            row[3 * static_cast<std::size_t>(x)] = canvas::Red(src[x]);
            row[3 * static_cast<std::size_t>(x) + 1] = canvas::Green(src[x]);
            row[3 * static_cast<std::size_t>(x) + 2] = canvas::Blue(src[x]);
        }
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size())
            return false;
    }
    return std::fflush(file.get()) == 0;
}

bool WriteRaw(const canvas::Image& image, const std::string& path)
{
    const File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    const auto count = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = image.Bits()[i];
        const unsigned char bytes[4] = {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 24)};
        if (std::fwrite(bytes, 1, 4, file.get()) != 4)
            return false;
    }
    return std::fflush(file.get()) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string frame = argc == 9 ? argv[8] : "resting";
    if (argc < 6 || argc > 9 || (frame != "moving" && frame != "resting")) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm [SCALE [SEPARATOR [moving|resting]]]\n",
                     argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const auto ms = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const double speed = std::strtod(argv[4], nullptr);

    scene::FrameRequest request;
    request.movingFrame = request.nameClocks = frame == "moving";
    request.captions = core::text::PictureCaptions(request.movingFrame, request.nameClocks);
    request.tick = ms;
    request.speed = speed;
    request.deviceWidth = width;
    request.deviceHeight = height;
    request.scale = argc >= 7 ? std::strtod(argv[6], nullptr) : 1.0;
    if (argc >= 8)
        request.separator = argv[7];

    canvas::FontService fonts;
    core::ReportMissingFont(fonts);
    canvas::Image image;
    const scene::SceneState st = scene::RenderFrame(image, &fonts, 96, request);
    const std::string out = argv[5];
    if (!(EndsWith(out, ".raw") ? WriteRaw(image, out) : WritePpm(image, out))) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        return 1;
    }
    std::printf("%s%s\n", core::TimeLabel(st).c_str(), st.RestartNeeded ? " (restart)" : "");
    return 0;
}
