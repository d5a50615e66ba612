#include "Tfmain.h"

#include "AppIcon.h"
#include "Frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <string>
#include <utility>

namespace {

// A fixed size (minimum = maximum) would make window managers drop the
// maximize button as well. Instead the window asks for sizes base + n ×
// increment with an increment larger than any screen: dragging the border
// then has nothing to offer but the design size, while maximizing, which
// ignores increments, still fills the screen (as openbox and metacity do).
// The minimum size keeps the window from shrinking where a window manager
// ignores increments.
constexpr int kNoResizeIncrement = 16384;

int ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    return dpi > 0 ? dpi : 96;
}

std::string Utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

} // namespace

Tfmain::Tfmain(TEnvironment environment, QWidget* parent)
    : QWidget(parent), StartTick(frames_.StartTick), environment_(std::move(environment)), dpi_(ScreenDpi()),
      frames_(&fonts_, dpi_)
{
    InitAppResources();
    setupUi(this);
    SetUpWindow();
    SetUpControls();

    connect(Button1, &QPushButton::clicked, this, &Tfmain::Button1Click);
    connect(Timer6, &QTimer::timeout, this, &Tfmain::Timer6Timer);
    connect(PB10, &TPaintBox::OnPaint, this, &Tfmain::PB10Paint);
    // Connected last: setting up the field's text must not count as a change.
    connect(Rx1, &TSpinEdit::OnChange, this, &Tfmain::Rx1Change);
}

void Tfmain::SetUpWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(AppIcon());
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth, ClientHeight);
    setBaseSize(ClientWidth, ClientHeight);
    setSizeIncrement(kNoResizeIncrement, kNoResizeIncrement);

    // A pixel size, so the text keeps its size whatever the screen's dpi.
    // Where Verdana is missing, fontconfig picks its substitute (DejaVu Sans
    // on a plain Debian).
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
}

void Tfmain::SetUpControls()
{
    Timer6 = new QTimer(this);
    Timer6->setObjectName(QStringLiteral("Timer6"));
    Timer6->setTimerType(Qt::PreciseTimer);
    Timer6->setInterval(20);

    Rx1->SetBeep(environment_.Beep);
    Rx1->SetDecimalSeparator(environment_.DecimalSeparator());

    // The labels size themselves to their text, in the form's font.
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
    Button1->setFocus();
}

void Tfmain::FormShow()
{
    Timer6->stop();
    StartTick = environment_.GetTickCount();
}

void Tfmain::Button1Click()
{
    StartTick = environment_.GetTickCount();
    if (Timer6->isActive())
        Timer6->stop();
    else
        Timer6->start();
    Button1->setText(Timer6->isActive() ? QStringLiteral("Uhren anhalten") : QStringLiteral("Uhren starten"));
}

void Tfmain::Rx1Change()
{
    StartTick = environment_.GetTickCount();
    PB10Paint();
}

void Tfmain::Timer6Timer()
{
    PB10Paint();
}

void Tfmain::PB10Paint()
{
    if (PB10->Canvas() == nullptr) {
        // Hidden, the box has no paint to ask for, and so no frame.
        if (!PB10->isVisible())
            return;
        MakeFrame();
        HandOver(DamagedRegion());
        return;
    }
    if (!handingOver_) {
        MakeFrame();
        const QRegion rest = DamagedRegion() - PB10->PaintRegion();
        if (!rest.isEmpty()) {
            // A box cannot be repainted from its own paint event.
            if (pending_.isEmpty())
                QMetaObject::invokeMethod(this, [this] { HandOver(std::exchange(pending_, QRegion())); },
                                          Qt::QueuedConnection);
            pending_ += rest;
        }
    }
    ShowFrame(frames_.Picture(), PB10->PaintRegion());
}

void Tfmain::MakeFrame()
{
    const scene::SceneState& state = DrawFrame();
    SetLabel3(QString::fromStdString(scene::TimeLabel(state)));
}

const scene::SceneState& Tfmain::DrawFrame()
{
    scene::FrameRequest request;
    request.tick = environment_.GetTickCount();
    request.speed = Rx1->Value();
    request.deviceWidth = PB10->width();
    request.deviceHeight = PB10->height();
    request.separator = Utf8(Rx1->DecimalSeparator());
    return frames_.Render(request);
}

void Tfmain::ShowFrame(const canvas::Image& image, const QRegion& region)
{
    // Wraps the image's own buffer: 0xFFRRGGBB words are Format_RGB32.
    const QImage picture(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(),
                         image.BytesPerLine(), QImage::Format_RGB32);
    const double ratio = DeviceRatio();
    for (const QRect& r : region) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        PB10->Canvas()->drawImage(QRectF(r), picture, source);
    }
}

double Tfmain::DeviceRatio() const
{
    const canvas::Image& picture = frames_.Picture();
    return PB10->width() > 0 && picture.Width() > 0 ? static_cast<double>(picture.Width()) / PB10->width() : 1.0;
}

QRegion Tfmain::DamagedRegion() const
{
    // Rounded outward, so every damaged device pixel is inside.
    const double ratio = DeviceRatio();
    QRegion region;
    for (const scene::DeviceRect& d : frames_.Damage()) {
        const int left = static_cast<int>(std::floor(d.left / ratio));
        const int top = static_cast<int>(std::floor(d.top / ratio));
        const int right = static_cast<int>(std::ceil(d.right / ratio));
        const int bottom = static_cast<int>(std::ceil(d.bottom / ratio));
        region += QRect(left, top, right - left, bottom - top);
    }
    return region;
}

void Tfmain::HandOver(const QRegion& region)
{
    if (region.isEmpty() || !PB10->isVisible())
        return;
    handingOver_ = true;
    PB10->repaint(region);
    handingOver_ = false;
}

void Tfmain::SetLabel3(const QString& caption)
{
    if (Label3->text() == caption)
        return;
    Label3->setText(caption);
    Label3->adjustSize();
}

void Tfmain::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system (restoring a
    // minimized window); the form itself is shown only by the program.
    if (!event->spontaneous()) {
        PassSizeHints();
        FormShow();
        if (!centred_)
            CenterOnPrimaryScreen();
        centred_ = true;
    }
    QWidget::showEvent(event);
}

void Tfmain::PassSizeHints()
{
    // QWidget keeps base size and increment to itself; the window passes
    // them on to the window manager.
    if (QWindow* window = windowHandle()) {
        window->setBaseSize(baseSize());
        window->setSizeIncrement(sizeIncrement());
    }
}

void Tfmain::CenterOnPrimaryScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Tfmain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        Rx1->SetDecimalSeparator(environment_.DecimalSeparator());
    QWidget::changeEvent(event);
}
