// Renders one frame of the scene to a PPM file, for looking at the picture
// without the window:
//   render_frame WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm [SCALE]
// WIDTH and HEIGHT are device pixels; SCALE (default 1) is device pixels per
// layout pixel.
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "ImageIo.h"
#include "SceneModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm [SCALE]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const auto ms = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const double speed = std::strtod(argv[4], nullptr);

    scene::FrameRequest request;
    request.tick = ms;
    request.speed = speed;
    request.deviceWidth = width;
    request.deviceHeight = height;
    request.scale = argc == 7 ? std::strtod(argv[6], nullptr) : 1.0;

    canvas::FontService fonts;
    canvas::Image image;
    const scene::SceneState st = scene::RenderFrame(image, &fonts, 96, 0, request);
    if (!canvas::WritePpm(image, argv[5])) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        return 1;
    }
    std::printf("%s%s\n", scene::TimeLabel(st).c_str(), st.RestartNeeded ? " (restart)" : "");
    return 0;
}
