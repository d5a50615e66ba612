/*
 * Translates each canvas operation into QPainter calls, applying the state held by the base class
 * just before drawing. Shapes set pen and brush on every call, while the font is set only when its
 * name or size has changed. Drawing and measuring text use that same font, so the current position
 * advances by the width that was drawn.
 */
#include "QPainterCanvas.h"

#include "Image.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>

#include <cmath>

namespace {

QColor ToQColor(canvas::Color c) { return QColor(canvas::Red(c), canvas::Green(c), canvas::Blue(c)); }

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int dpi) : painter_(painter), dpi_(dpi) {}

void QPainterCanvas::ApplyPenAndBrush()
{
    // Width 0 gives a cosmetic pen, which stays one pixel wide under any painter transform.
    painter_.setPen(QPen(ToQColor(PenColor()), 0));
    if (GetBrushStyle() == canvas::BrushStyle::Solid)
        painter_.setBrush(ToQColor(BrushColor()));
    else
        painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::ApplyFont()
{
    const QString name = QString::fromStdString(FontName());
    if (name == fontName_ && FontSize() == fontSize_)
        return;
    fontName_ = name;
    fontSize_ = FontSize();
    font_ = QFont(name);
    // There are 72 points to an inch: 8 points at 96 dpi give 10.67, rounded to 11 pixels.
    font_.setPixelSize(static_cast<int>(std::lround(FontSize() * dpi_ / 72.0)));
    painter_.setFont(font_);
}

void QPainterCanvas::DrawLine(canvas::Point from, canvas::Point to)
{
    ApplyPenAndBrush();
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QPainterCanvas::DrawRectangle(int x1, int y1, int x2, int y2)
{
    ApplyPenAndBrush();
    // QPainter's outline reaches one pixel past the given width and height, so x1 = 10 and x2 = 20
    // pass width 9 and cover columns 10 to 19.
    painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QPainterCanvas::DrawEllipse(int x1, int y1, int x2, int y2)
{
    ApplyPenAndBrush();
    painter_.drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void QPainterCanvas::DrawPolygon(std::span<const canvas::Point> points)
{
    ApplyPenAndBrush();
    QPolygon polygon;
    for (const canvas::Point& p : points)
        polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QPainterCanvas::DrawPicture(int x, int y, const canvas::Image& picture)
{
    // This QImage borrows the picture's pixels without copying them, so the picture must stay
    // alive until drawImage returns.
    const QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                       picture.BytesPerLine(), QImage::Format_RGB32);
    painter_.drawImage(x, y, image);
}

void QPainterCanvas::DrawText(int x, int y, std::string_view text)
{
    ApplyFont();
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font_);
    if (GetBrushStyle() == canvas::BrushStyle::Solid)
        painter_.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(), ToQColor(BrushColor()));
    painter_.setPen(Qt::black);
    // drawText expects the baseline, but y is the top of the text, so the ascent is added.
    painter_.drawText(x, y + metrics.ascent(), s);
}

int QPainterCanvas::MeasureText(std::string_view text)
{
    ApplyFont();
    return QFontMetrics(font_).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
