#pragma once

#include <QWidget>

class QPainter;

// A plain drawing surface whose picture comes entirely from its OnPaint
// handler. The handler draws through Canvas(), which exists only while a
// paint is in progress; everything it leaves unpainted is undefined, as the
// box paints no background of its own.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    QPainter* Canvas() const { return canvas_; }

signals:
    void OnPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainter* canvas_ = nullptr;
};
