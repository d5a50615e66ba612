#pragma once

#include <QRegion>
#include <QWidget>

class QPainter;

// A plain drawing surface whose picture comes entirely from its OnPaint
// handler. The handler draws through Canvas(), which exists only while a
// paint is in progress, and must cover PaintRegion(); everything it leaves
// unpainted there is undefined, as the box paints no background of its own.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    QPainter* Canvas() const { return canvas_; }
    // The part of the box the paint in progress must cover.
    const QRegion& PaintRegion() const { return region_; }

signals:
    void OnPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainter* canvas_ = nullptr;
    QRegion region_;
};
