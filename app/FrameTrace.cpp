#include "FrameTrace.h"

#include "Clocks.h"

#include <QByteArray>
#include <QPointF>
#include <QWidget>
#include <QtGlobal>

#include <string>

FrameTrace::FrameTrace()
{
    const QByteArray path = qgetenv("MORVALIS_FRAME_TRACE");
    if (!path.isEmpty())
        file_ = std::fopen(path.constData(), "w");
}

FrameTrace::~FrameTrace()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

void FrameTrace::Note(const core::Clocks& clocks, const scene::FrameRequest& view, const QWidget& box)
{
    if (file_ == nullptr)
        return;
    // Global logical coordinates times the pixel ratio are the screen's
    // device pixels on a screen whose origin is the desktop's.
    const double ratio = box.devicePixelRatioF();
    const QPointF origin = box.mapToGlobal(QPointF(0, 0)) * ratio;
    const std::string& separator = clocks.Separator();
    std::fprintf(file_, "%d %.17g %d %d %.17g %s %.4f %.4f\n", clocks.State().ElapsedMs, view.speed,
                 clocks.Picture().Width(), clocks.Picture().Height(), view.scale,
                 separator.empty() ? "," : separator.c_str(), origin.x(), origin.y());
    // Read while the program runs on.
    std::fflush(file_);
}
