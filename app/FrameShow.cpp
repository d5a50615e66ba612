#include "FrameShow.h"

#include "DevicePixels.h"
#include "TPaintBox.h"

#include <QImage>
#include <QPainter>

#include <utility>

FrameShow::FrameShow(TPaintBox* box, const canvas::Image& picture) : QObject(box), box_(box), picture_(picture) {}

void FrameShow::HandOver(const std::vector<canvas::Rect>& damage)
{
    Repaint(Cover(damage));
}

void FrameShow::ShowExposed(const std::vector<canvas::Rect>& damage)
{
    Paint(*box_->Canvas(), box_->PaintRegion());
    const QRegion rest = Cover(damage) - box_->PaintRegion();
    if (rest.isEmpty())
        return;
    // A box cannot be repainted from its own paint event.
    if (pending_.isEmpty())
        QMetaObject::invokeMethod(this, [this] { Repaint(std::exchange(pending_, QRegion())); }, Qt::QueuedConnection);
    pending_ += rest;
}

QRegion FrameShow::Cover(const std::vector<canvas::Rect>& damage) const
{
    // The damage lies within the picture, whose sides fit an int.
    const double ratio = box_->DeviceRatio();
    const QPoint origin = box_->mapTo(box_->window(), QPoint(0, 0));
    QRegion region;
    for (const canvas::Rect& d : damage) {
        const canvas::Rect r = core::OnDeviceGrid(core::LogicalCover(d, ratio), ratio, origin.x(), origin.y());
        region += QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                        static_cast<int>(r.Height()));
    }
    return region;
}

void FrameShow::Repaint(const QRegion& region)
{
    if (region.isEmpty() || !box_->isVisible())
        return;
    box_->RepaintWith(region, [this](QPainter& painter, const QRegion& asked) { Paint(painter, asked); });
}

void FrameShow::Paint(QPainter& painter, const QRegion& region) const
{
    const QImage picture = WrapPicture(picture_);
    const double ratio = box_->DeviceRatio();
    for (const QRect& r : region) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        // Clipped to one rectangle, Qt copies the picture row by row. Under
        // the paint event's clip of several rectangles it would take its
        // general span painter, which hands tall areas to its thread pool
        // and so wakes other threads on every frame.
        painter.setClipRect(r);
        painter.drawImage(QRectF(r), picture, source);
    }
    painter.setClipping(false);
}

QImage WrapPicture(const canvas::Image& image)
{
    // 0xFFRRGGBB words are Format_RGB32.
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.BytesPerLine(),
                  QImage::Format_RGB32);
}
