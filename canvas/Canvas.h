#pragma once

#include "Color.h"

#include <span>
#include <string>
#include <string_view>

namespace canvas {

class Image;

enum class BrushStyle { Solid, Clear };

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

// The drawing surface the scene is written against. It owns the drawing
// state (pen, brush, font, current position) and its rules; a derived class
// only puts pixels (or records) for each operation.
//
// Rules every implementation shares:
//  - the pen is one pixel wide and solid; lines leave out their last pixel;
//  - Rectangle and Ellipse exclude their right and bottom edges, outline with
//    the pen and fill with the brush unless the brush is clear;
//  - Polygon is closed, outlined with the pen and filled even-odd;
//  - Draw copies a picture opaque;
//  - TextOut puts the text's top-left corner at (x, y), fills its background
//    with the brush colour only while the brush is solid, and leaves the
//    current position at (x + TextWidth(text), y);
//  - setting the brush colour makes a clear brush solid; setting the style to
//    clear resets the colour to white;
//  - a new canvas has a black pen and a solid white brush.
class Canvas {
public:
    virtual ~Canvas() = default;

    Color PenColor() const { return penColor_; }
    void SetPenColor(Color c) { penColor_ = c; }

    Color BrushColor() const { return brushColor_; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    void SetBrushColor(Color c);
    void SetBrushStyle(BrushStyle style);

    const std::string& FontName() const { return fontName_; }
    int FontSize() const { return fontSize_; } // points
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    void SetFontSize(int points) { fontSize_ = points; }

    // The colour TextOut draws its glyphs in: the window-text colour unless
    // a figure marks its own words otherwise.
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color c) { textColor_ = c; }

    Point PenPos() const { return penPos_; }

    // What the next operations draw, as the drawing's own number for it (0:
    // nothing in particular). Drawing ignores it; a canvas that records can
    // tell the figures apart by it instead of by their paint.
    int Figure() const { return figure_; }
    void SetFigure(int figure) { figure_ = figure; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(std::span<const Point> points);
    void Draw(int x, int y, const Image& picture);
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) { return MeasureText(text); }

protected:
    // Called after the state has been applied. `from`/`to` of DrawLine are the
    // positions before and after the LineTo.
    virtual void OnMoveTo(Point) {}
    virtual void DrawLine(Point from, Point to) = 0;
    virtual void DrawRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawPolygon(std::span<const Point> points) = 0;
    virtual void DrawPicture(int x, int y, const Image& picture) = 0;
    virtual void DrawText(int x, int y, std::string_view text) = 0;
    virtual int MeasureText(std::string_view text) = 0;

private:
    Color penColor_ = clBlack;
    Color brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    std::string fontName_ = "Verdana";
    int fontSize_ = 8;
    Color textColor_ = clWindowText;
    Point penPos_;
    int figure_ = 0;
};

} // namespace canvas
