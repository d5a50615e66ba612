// What Qt itself costs for the main window's pattern of work per frame, with
// no scene behind it: a precise 20 ms timer whose every tick sets a label's
// text (resizing the label to fit) and repaints a region of an opaque box
// from a kept picture, a rectangle at a time, as the window hands over its
// damage at the design size (about 7 % of the picture). Its CPU figure is the
// floor under the animation probe's at the design size.
//
//   morvalis_qt_floor_probe SECONDS [timer | label | box | both]
//
// "timer" only wakes; "label" and "box" do one half of the work; "both" (the
// default) does all of it. Run it under Xvfb through tools/measure_animation.sh
// (case SCREEN:floor), which also passes MORVALIS_XSERVER_PID.
#include "ProcessCpu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Box : public QWidget {
public:
    explicit Box(QWidget* parent) : QWidget(parent), picture_(1008, 615, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.fill(Qt::white);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& r : event->region()) {
            painter.setClipRect(r);
            painter.drawImage(r, picture_, r);
        }
    }

private:
    QImage picture_;
};

// Rectangles of about the size the window repaints each frame: the moving
// clock with its pulse, walking right, and a line of text.
QRegion Damage(int frame)
{
    return QRegion(300 + frame * 3 % 400, 60, 170, 230) + QRegion(40, 560, 140, 24);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const std::string mode = argc > 2 ? argv[2] : "both";
    const bool label = mode == "label" || mode == "both";
    const bool box = mode == "box" || mode == "both";

    int qtArgc = 1;
    char name[] = "morvalis";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);

    QWidget window;
    window.resize(1008, 706);
    auto* picture = new Box(&window);
    picture->setGeometry(0, 0, 1008, 615);
    auto* time = new QLabel(QStringLiteral("Zeit: 0,00 s"), &window);
    time->move(568, 639);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(20);
    int frame = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++frame;
        if (label) {
            time->setText(QStringLiteral("Zeit: %1 s").arg(frame * 0.02, 0, 'f', 2));
            time->adjustSize();
        }
        if (box)
            picture->repaint(Damage(frame));
    });

    QElapsedTimer clock;
    CpuSpan cpu;
    QTimer::singleShot(1000, [&] {
        timer.start();
        clock.start();
        cpu.Start();
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
            const double wall = clock.nsecsElapsed() / 1e9;
            std::printf("Qt floor (%s): %d frames in %.1f s\n", mode.c_str(), frame, wall);
            cpu.Print(wall);
            app.quit();
        });
    });
    return QApplication::exec();
}
