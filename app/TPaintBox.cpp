#include "TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // The handler covers what it is asked to paint with an opaque picture, so
    // Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    canvas_ = &painter;
    region_ = event->region();
    emit OnPaint();
    canvas_ = nullptr;
    region_ = QRegion();
}
