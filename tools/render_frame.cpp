// Renders one frame of the scene to a PPM file, for looking at the picture
// without the window:
//   render_frame WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm
#include "FontService.h"
#include "Frame.h"
#include "Image.h"
#include "ImageIo.h"
#include "LightPulse.h"
#include "RasterCanvas.h"
#include "SceneModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT MILLISECONDS SPEED OUT.ppm\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const auto ms = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const double speed = std::strtod(argv[4], nullptr);

    canvas::FontService fonts;
    canvas::Image image(width, height);
    canvas::RasterCanvas c(image, &fonts, 96);
    const scene::SceneState st = scene::EvaluateScene(0, ms, speed, width, height);
    scene::ComposeFrame(c, st, scene::LightPulse(), ",");
    if (!canvas::WritePpm(image, argv[5])) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        return 1;
    }
    std::printf("%s%s\n", scene::TimeLabel(st).c_str(), st.RestartNeeded ? " (restart)" : "");
    return 0;
}
