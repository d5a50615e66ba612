#pragma once

#include "Canvas.h"

#include <QFont>
#include <QPainter>

// The peer the raster canvas is measured against: the same operations done
// with QPainter on a QImage, as a plain Qt program would draw the scene.
class QPainterCanvas final : public canvas::Canvas {
public:
    explicit QPainterCanvas(QPainter& painter, int dpi = 96);

protected:
    void DrawLine(canvas::Point from, canvas::Point to) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void DrawEllipse(int x1, int y1, int x2, int y2) override;
    void DrawPolygon(std::span<const canvas::Point> points) override;
    void DrawPicture(int x, int y, const canvas::Image& picture) override;
    void DrawText(int x, int y, std::string_view text) override;
    int MeasureText(std::string_view text) override;

private:
    void ApplyPenAndBrush();
    void ApplyFont();

    QPainter& painter_;
    int dpi_;
    QFont font_;
    QString fontName_;
    int fontSize_ = 0;
};
