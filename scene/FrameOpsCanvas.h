#pragma once

#include "Canvas.h"
#include "FrameOps.h"
#include "Rect.h"

#include <span>
#include <string_view>

namespace canvas {
class FontService;
class Image;
class PixelCanvas;
} // namespace canvas

namespace scene {

// A canvas that draws nothing and writes each operation into a FrameOps,
// with the device pixels the raster canvas `target` would set for it. Text
// is measured by `target`, so layouts come out exactly as drawn.
class FrameOpsCanvas final : public canvas::Canvas {
public:
    FrameOpsCanvas(FrameOps& out, canvas::PixelCanvas& target, canvas::FontService* fonts);

protected:
    void DrawLine(canvas::Point from, canvas::Point to) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void DrawEllipse(int x1, int y1, int x2, int y2) override;
    void DrawPolygon(std::span<const canvas::Point> points) override;
    void DrawPicture(int x, int y, const canvas::Image& picture) override;
    void DrawText(int x, int y, std::string_view text) override;
    int MeasureText(std::string_view text) override;

private:
    FrameOp Op(FrameOp::Kind kind, int x1, int y1, int x2, int y2) const;
    void SyncFont();
    // The pixels a figure with all points in the layout box may set, cut to
    // the picture.
    canvas::Rect Cover(long long x1, long long y1, long long x2, long long y2) const;
    // Records a figure drawn within its bounding box, unless that is off
    // the picture.
    void AddBoxed(FrameOp::Kind kind, int x1, int y1, int x2, int y2);

    FrameOps& out_;
    canvas::PixelCanvas& target_;
    canvas::FontService* fonts_;
};

} // namespace scene
