#pragma once

#include "Image.h"
#include "Rect.h"

#include <QObject>
#include <QRegion>

#include <vector>

class QImage;
class TPaintBox;

// Puts the finished frames on the paint box. Qt lets the box be painted
// only from inside its own paint event, so a frame reaches it one of two
// ways, after where it was made:
//  - HandOver: made outside a paint (a tick, a speed change, a zoom), the
//    part the frame changed is repainted from the picture at once;
//  - ShowExposed: made inside a paint the window system asked for, it
//    covers the region asked for; what else the frame changed is handed over
//    once the event loop is back.
class FrameShow : public QObject {
public:
    // `picture` is read whenever the box is painted, so the box always shows
    // the newest frame. Neither is owned; the show is a child of the box.
    FrameShow(TPaintBox* box, const canvas::Image& picture);

    void HandOver(const std::vector<canvas::Rect>& damage);
    void ShowExposed(const std::vector<canvas::Rect>& damage);

private:
    // The box's area (logical pixels) that covers the frame's damage.
    QRegion Cover(const std::vector<canvas::Rect>& damage) const;
    void Repaint(const QRegion& region);
    // Copies `region` of the box from the picture, without copying the
    // picture first.
    void Paint(QPainter& painter, const QRegion& region) const;

    TPaintBox* box_;
    const canvas::Image& picture_;
    // Changed by a frame made during an expose but outside the region that
    // paint could reach.
    QRegion pending_;
};

// The image's own buffer as a QImage, without a copy.
QImage WrapPicture(const canvas::Image& image);
