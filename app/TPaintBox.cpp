#include "TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // The handler covers what it is asked to paint with an opaque picture, so
    // Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::RepaintWith(const QRegion& region, const Painter& paint)
{
    repaintWith_ = &paint;
    repaint(region);
    repaintWith_ = nullptr;
}

double TPaintBox::DeviceRatio() const
{
    const qreal ratio = devicePixelRatio();
    return ratio > 1.0 ? ratio : 1.0;
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (repaintWith_ != nullptr) {
        (*repaintWith_)(painter, event->region());
    } else {
        canvas_ = &painter;
        region_ = event->region();
        emit OnPaint();
        canvas_ = nullptr;
        region_ = QRegion();
    }
    if (hasFocus())
        PaintFocus(painter);
}

void TPaintBox::PaintFocus(QPainter& painter) const
{
    // Along the box's edges, over the picture's white margin and clear of
    // its figures; on the screen only, never in the picture itself, so
    // copies and saved pictures stay as they are. QWidget repaints the box
    // whenever it gains or loses the focus.
    const int width = kFocusWidth;
    const QRect box = rect();
    painter.save();
    painter.setClipRegion(QRegion(box) - QRegion(box.adjusted(width, width, -width, -width)), Qt::IntersectClip);
    painter.fillRect(box, palette().color(QPalette::Active, QPalette::Highlight));
    painter.restore();
}
