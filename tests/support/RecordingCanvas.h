#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {

// A canvas that draws nothing and writes down every operation with its
// arguments and the pen and brush at that moment. Figure and frame tests
// compare these lists against the coordinates they expect.
//
// Text width is faked as `charWidth` pixels per code point, so centred texts
// land on predictable positions, unless a measure is given (a layout test
// measuring with real fonts).
class RecordingCanvas final : public Canvas {
public:
    enum class Kind { MoveTo, LineTo, Rectangle, Ellipse, Polygon, Draw, TextOut };

    struct Op {
        Kind kind;
        std::vector<int> args; // MoveTo/LineTo: x y; Rectangle/Ellipse: x1 y1 x2 y2; Draw/TextOut: x y
        std::vector<Point> points; // Polygon
        std::string text;          // TextOut
        Color pen;
        Color brush;
        BrushStyle brushStyle;
        std::string fontName;
        int fontSize;
        const Image* picture = nullptr; // Draw
        int figure = 0;                 // what the drawing said it draws

        // Compact form without state, e.g. "LineTo(90,70)", "Polygon(109,530 105,544 101,530)",
        // "TextOut(50,20,Bewegte Uhr)".
        std::string Text() const;
    };

    explicit RecordingCanvas(int charWidth = 8) : charWidth_(charWidth) {}
    explicit RecordingCanvas(std::function<int(std::string_view)> measure) : measure_(std::move(measure)) {}

    const std::vector<Op>& Ops() const { return ops_; }
    // Text() of every op, in order.
    std::vector<std::string> Texts() const;

protected:
    void OnMoveTo(Point p) override;
    void DrawLine(Point from, Point to) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void DrawEllipse(int x1, int y1, int x2, int y2) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawPicture(int x, int y, const Image& picture) override;
    void DrawText(int x, int y, std::string_view text) override;
    int MeasureText(std::string_view text) override;

private:
    Op& Record(Kind kind, std::vector<int> args);

    int charWidth_ = 8;
    std::function<int(std::string_view)> measure_;
    std::vector<Op> ops_;
};

} // namespace canvas
