#include "TPaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // The handler covers the whole box with one opaque picture, so Qt need
    // not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    canvas_ = &painter;
    emit OnPaint();
    canvas_ = nullptr;
}
