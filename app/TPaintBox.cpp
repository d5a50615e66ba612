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
        return;
    }
    canvas_ = &painter;
    region_ = event->region();
    emit OnPaint();
    canvas_ = nullptr;
    region_ = QRegion();
}
