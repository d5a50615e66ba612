#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>

class QPainter;

// A plain drawing surface whose picture comes entirely from its OnPaint
// handler. The handler draws through Canvas(), which exists only while a
// paint is in progress, and must cover PaintRegion(); everything it leaves
// unpainted there is undefined, as the box paints no background of its own.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter, const QRegion& region)>;

    explicit TPaintBox(QWidget* parent = nullptr);

    QPainter* Canvas() const { return canvas_; }
    // The part of the box the paint in progress must cover.
    const QRegion& PaintRegion() const { return region_; }

    // Repaints `region` now with `paint` in place of the OnPaint handler:
    // for a picture already finished outside the paint event, which Qt
    // allows to be put on the box only from inside one.
    void RepaintWith(const QRegion& region, const Painter& paint);

    // Device pixels per logical pixel of the box, at least 1.
    double DeviceRatio() const;

    // While the box has the keyboard focus, a band this wide along its
    // edges shows it, in the palette's highlight colour.
    static constexpr int kFocusWidth = 3;

signals:
    void OnPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFocus(QPainter& painter) const;

    QPainter* canvas_ = nullptr;
    QRegion region_;
    // Set only while RepaintWith runs.
    const Painter* repaintWith_ = nullptr;
};
