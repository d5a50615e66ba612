#include "Tfmain.h"

#include "AppIcon.h"
#include "Frame.h"
#include "MissingFont.h"
#include "QtText.h"
#include "TAccessible.h"
#include "THelpWindow.h"
#include "TReturnClicks.h"
#include "Texts.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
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

// The control strip keeps its full height on any screen; below this the
// picture would be too small to show anything, so the window stays at least
// this large even where the screen is smaller still.
constexpr int kStripHeight = 91; // the control strip under the picture, at its design size
constexpr TWindowSizes kWindowSizes{Tfmain::ClientWidth, Tfmain::ClientHeight, 200, kStripHeight + 40};

// How long after the first show the window manager may take to frame the
// window, in polls of 50 ms.
constexpr int kFrameWatchPolls = 60;
// Polls the frame must stay the same before the window is fitted to it.
constexpr int kStablePolls = 3;

// Device pixels covering `logical` pixels at this pixel ratio, rounded up
// so no device row of the box is left unpainted (a hair of tolerance keeps
// 1008 × 1.25 at 1260).
int DevicePixels(int logical, qreal ratio)
{
    if (!(ratio > 1.0))
        return logical;
    const double device = std::ceil(static_cast<double>(logical) * ratio - 1e-6);
    return static_cast<int>(std::clamp(device, 0.0, 1048576.0));
}

canvas::Rect ScreenRect(const QRect& rect)
{
    return canvas::Rect::Sized(rect.x(), rect.y(), rect.width(), rect.height());
}

int ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    return dpi > 0 ? dpi : 96;
}

// The image's own buffer as a QImage, without a copy: 0xFFRRGGBB words are
// Format_RGB32.
QImage Wrap(const canvas::Image& image)
{
    return QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.BytesPerLine(),
                  QImage::Format_RGB32);
}

} // namespace

Tfmain::Tfmain(TEnvironment environment, QWidget* parent)
    // The scene's 14 pt text is sized by the screen's logical resolution,
    // read once at start-up. The font service is only pointed to here.
    : QWidget(parent), clocks_([this] { return environment_.GetTickCount(); }, &fonts_, ScreenDpi()),
      StartTick(clocks_.StartTick()), environment_(std::move(environment)), fit_(&fonts_, ScreenDpi())
{
    ReportMissingFont(fonts_);
    InitAppResources();
    // Before the controls exist: assistive tools may ask for them at once.
    InstallAccessibleFactory();
    setupUi(this);
    SetUpWindow();
    SetUpControls();
    SetUpClassroom();

    connect(Button1, &QPushButton::clicked, this, &Tfmain::Button1Click);
    connect(Timer6, &QTimer::timeout, this, &Tfmain::Timer6Timer);
    connect(PB10, &TPaintBox::OnPaint, this, &Tfmain::PB10Paint);
    connect(zoom_, &TZoomControl::Changed, this, &Tfmain::ZoomChanged);
    connect(frameWatch_, &QTimer::timeout, this, &Tfmain::WatchForFrame);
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
    Timer6->setInterval(TClocks::kTimerIntervalMs);

    zoom_ = new TZoomControl(this, PB10);
    zoom_->SetAcceptor([this](const TZoom& next) { return AcceptZoom(next); });
    zoomView_ = {{ClientWidth, ClientHeight}, 1.0};
    frameWatch_ = new QTimer(this);
    frameWatch_->setInterval(50);
    describeTimer_ = new QTimer(this);
    describeTimer_->setSingleShot(true);
    connect(describeTimer_, &QTimer::timeout, this, [this] {
        description_.Due();
        PublishDescription();
    });

    // The form's texts come from the program's one table.
    setWindowTitle(Q(core::text::kTitle));
    Label1->setText(Q(core::text::kSpeedCaption));
    Label2->setText(Q(core::text::kExplanation));
    Label3->setText(Q(core::text::kTimeCaption));
    Button1->setText(Q(core::text::kStart));

    Rx1->SetBeep(environment_.Beep);
    Rx1->SetDecimalSeparator(environment_.DecimalSeparator());

    // The labels size themselves to their text, in the form's font.
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Rx1, Button1, Label3, Label2})
        strip_.emplace_back(w, w->geometry());
    Button1->setFocus();
}

void Tfmain::SetUpClassroom()
{
    Im2->setProperty(kAccessibleHidden, true);
    Label1->setBuddy(Rx1);
    Rx1->setAccessibleDescription(Q(core::text::kSpeedDescription));
    connect(Rx1, &TSpinEdit::OnChange, this, [this] { AnnounceValueChange(Rx1); });
    Button1->setAccessibleDescription(Q(core::text::kButtonDescription));
    PB10->setAccessibleName(Q(core::text::kPictureName));

    new TReturnClicks(Button1);
    // The labels' words stay as they are, so the mnemonics are plain shortcuts.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this), &QShortcut::activated, this,
            [this] { Rx1->setFocus(Qt::ShortcutFocusReason); });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this), &QShortcut::activated, this, [this] {
        Button1->setFocus(Qt::ShortcutFocusReason);
        Button1->animateClick();
    });

    for (const QKeySequence& key : {QKeySequence(QKeySequence::HelpContents), QKeySequence(Qt::SHIFT | Qt::Key_F1)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &Tfmain::ShowHelp);

    auto* copy = new QAction(Q(core::text::kCopyPicture), PB10);
    copy->setObjectName(QStringLiteral("CopyPicture"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &Tfmain::CopyPicture);
    PB10->addAction(copy);

    auto* present = new QAction(Q(core::text::kPresentation), PB10);
    present->setObjectName(QStringLiteral("Presentation"));
    present->setShortcut(QKeySequence(Qt::Key_F11));
    present->setShortcutContext(Qt::WindowShortcut);
    connect(present, &QAction::triggered, this, &Tfmain::TogglePresentation);
    PB10->addAction(present);
    leavePresentation_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leavePresentation_->setEnabled(false);
    connect(leavePresentation_, &QShortcut::activated, this, &Tfmain::TogglePresentation);
    PB10->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Reachable by Tab after the field, so Ctrl+C works without a mouse.
    PB10->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Rx1, PB10);
}

void Tfmain::ShowHelp()
{
    if (help_ == nullptr)
        help_ = new THelpWindow(THelpWindow::VersionLine(fonts_.FaceName(scene::kSceneFontName)), this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void Tfmain::CopyPicture()
{
    const canvas::Image& picture = Picture();
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return;
    QImage image = Wrap(picture).copy();
    image.setDevicePixelRatio(PB10->devicePixelRatioF());
    QGuiApplication::clipboard()->setImage(image);
}

void Tfmain::FormShow()
{
    clocks_.Show();
    ShowTimerState();
}

void Tfmain::Button1Click()
{
    clocks_.PressButton();
    ShowTimerState();
}

void Tfmain::Rx1Change()
{
    clocks_.SpeedChanged();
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
    ShowFrame(clocks_.Picture(), PB10->PaintRegion());
}

void Tfmain::ShowTimerState()
{
    if (clocks_.Running() && !Timer6->isActive())
        Timer6->start();
    else if (!clocks_.Running())
        Timer6->stop();
    Button1->setText(Q(clocks_.ButtonCaption()));
}

void Tfmain::MakeFrame()
{
    const scene::SceneState& state = clocks_.MakeFrame(NextView());
    SetLabel3(Q(clocks_.TimeLabel()));
    Describe(state);
}

TView Tfmain::NextView()
{
    TView view;
    view.speed = Rx1->Value();
    // The picture is made at the screen's own resolution; the scene is laid
    // out at the box's size divided by the zoom.
    const double ratio = DeviceRatio();
    view.deviceWidth = DevicePixels(PB10->width(), ratio);
    view.deviceHeight = DevicePixels(PB10->height(), ratio);
    view.scale = ratio * PictureScale();
    view.separator = Rx1->DecimalSeparator();
    return view;
}

void Tfmain::Describe(const scene::SceneState& state)
{
    // Timed by the frame's own tick, so a frame reads the clock only once.
    const TPictureDescription::TStep step = description_.Frame(state, clocks_.Separator(), clocks_.FrameTick());
    if (step.publish) {
        describeTimer_->stop();
        PublishDescription();
    } else if (step.waitMs >= 0) {
        describeTimer_->start(step.waitMs);
    }
}

void Tfmain::PublishDescription()
{
    const QString description = Q(description_.Text());
    if (PB10->accessibleDescription() != description)
        PB10->setAccessibleDescription(description);
}

void Tfmain::ShowFrame(const canvas::Image& image, const QRegion& region)
{
    const QImage picture = Wrap(image);
    const double ratio = DeviceRatio();
    QPainter* painter = PB10->Canvas();
    for (const QRect& r : region) {
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        // Clipped to one rectangle, Qt copies the picture row by row. Under
        // the paint event's clip of several rectangles it would take its
        // general span painter, which hands tall areas to its thread pool
        // and so wakes other threads on every frame.
        painter->setClipRect(r);
        painter->drawImage(QRectF(r), picture, source);
    }
    painter->setClipping(false);
}

double Tfmain::DeviceRatio() const
{
    const qreal ratio = PB10->devicePixelRatio();
    return ratio > 1.0 ? ratio : 1.0;
}

QRegion Tfmain::DamagedRegion() const
{
    // Rounded outward, so every damaged device pixel is inside.
    const double ratio = DeviceRatio();
    QRegion region;
    for (const canvas::Rect& d : clocks_.Damage()) {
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

TZoomView Tfmain::PlanFor(int percent) const
{
    const QScreen* screen = this->screen();
    const bool resizable = !isMaximized() && !isFullScreen() && screen != nullptr;
    TZoomSize room{width(), height()};
    if (resizable) {
        const QWindow* window = windowHandle();
        const QMargins m = window != nullptr ? window->frameMargins() : QMargins();
        const QRect available = screen->availableGeometry();
        room = {available.width() - m.left() - m.right(), available.height() - m.top() - m.bottom()};
    }
    const double ratio = DeviceRatio();
    const auto fits = [this, ratio](TZoomSize box, double scale) {
        const double k = ratio * scale;
        return fit_.Fits(scene::LayoutSize(DevicePixels(box.width, ratio), k),
                         scene::LayoutSize(DevicePixels(box.height, ratio), k));
    };
    return PlanZoom(percent / 100.0, {ClientWidth, ClientHeight - kStripHeight}, kStripHeight, room, resizable, fits);
}

bool Tfmain::AcceptZoom(const TZoom& next) const
{
    if (presenting_)
        return false;
    // Smaller always goes; larger only where it shows more.
    return next.Percent() < ZoomPercent() || PlanFor(next.Percent()) != zoomView_;
}

void Tfmain::ZoomChanged()
{
    zoomView_ = PlanFor(ZoomPercent());
    if (!isMaximized() && !isFullScreen() && zoomView_.client != TZoomSize{width(), height()}) {
        const QSize client(zoomView_.client.width, zoomView_.client.height);
        setMinimumSize(client.boundedTo(minimumSize()));
        setBaseSize(client);
        PassSizeHints();
        QRect geometry(pos(), client);
        if (const QScreen* screen = this->screen()) {
            // Grown, the window stays on the screen.
            const QMargins m = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
            const QRect room = screen->availableGeometry().marginsRemoved(m);
            geometry.moveLeft(std::max(room.left(), std::min(geometry.left(), room.right() + 1 - client.width())));
            geometry.moveTop(std::max(room.top(), std::min(geometry.top(), room.bottom() + 1 - client.height())));
        }
        setGeometry(geometry);
        setMinimumSize(client);
    }
    // The scene time runs on: zooming shows the same moment larger.
    clocks_.Invalidate();
    PB10Paint();
}

void Tfmain::TogglePresentation()
{
    presenting_ = !presenting_;
    leavePresentation_->setEnabled(presenting_);
    if (presenting_) {
        maximizedBeforePresenting_ = isMaximized();
        const QScreen* screen = this->screen();
        const int screenHeight = screen != nullptr ? screen->geometry().height() : ClientHeight;
        // The design picture's height fills the screen's: about 175 % on
        // 1920 × 1080. The enlarged strip takes its share from the picture's
        // box, whose layout keeps the design width's composition.
        presentScale_ = std::max(1.0, screenHeight / static_cast<double>(ClientHeight - kStripHeight));
        ScaleStrip(presentScale_);
        showFullScreen();
    } else {
        ScaleStrip(1.0);
        if (maximizedBeforePresenting_)
            showMaximized();
        else
            showNormal();
    }
    clocks_.Invalidate();
    PB10Paint();
}

void Tfmain::ScaleStrip(double factor)
{
    const auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    QFont font = Panel2->font();
    font.setPixelSize(scaled(12));
    Panel2->setFont(font);
    Panel2->setFixedHeight(scaled(kStripHeight));
    for (const auto& [widget, design] : strip_)
        widget->setGeometry(scaled(design.x()), scaled(design.y()), scaled(design.width()), scaled(design.height()));
    for (QLabel* label : {Label1, Label3})
        label->adjustSize();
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
        if (!placed_) {
            PlaceOnScreen();
            frameWatchLeft_ = kFrameWatchPolls;
            frameWatch_->start();
        }
        placed_ = true;
    }
    QWidget::showEvent(event);
    // The focus frame shows from the start, not only after the first key;
    // showing the window has just cleared this.
    setAttribute(Qt::WA_KeyboardFocusChange);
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

void Tfmain::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QWindow* window = windowHandle();
    const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
    placedMargins_ = margins;
    TFrameMargins frame = AssumedFrameMargins;
    if (!margins.isNull()) {
        // Qt rounds the frame's device pixels to whole logical ones; at a
        // fractional pixel ratio up to half a pixel a side may be lost.
        const int slack = std::floor(devicePixelRatio()) == devicePixelRatio() ? 0 : 1;
        const auto widen = [slack](int margin) { return margin > 0 ? margin + slack : margin; };
        frame = TFrameMargins{widen(margins.left()), widen(margins.top()), widen(margins.right()),
                              widen(margins.bottom())};
    }
    ApplyPlace(PlaceWindow(ScreenRect(screen->geometry()), ScreenRect(screen->availableGeometry()), frame,
                           kWindowSizes));
}

void Tfmain::WatchForFrame()
{
    // A maximized window is the window manager's to place.
    if (isMaximized() || isFullScreen() || --frameWatchLeft_ <= 0) {
        frameWatch_->stop();
        return;
    }
    // A window manager may report part of its frame before the rest, and a
    // window maximized early changes its frame before Qt learns of the new
    // state: only a frame that has stood still for a few polls counts.
    const QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (margins.isNull())
        return;
    if (margins != seenMargins_) {
        seenMargins_ = margins;
        stablePolls_ = 0;
        return;
    }
    if (++stablePolls_ < kStablePolls)
        return;
    frameWatch_->stop();
    if (margins != placedMargins_)
        PlaceOnScreen();
}

void Tfmain::ApplyPlace(const TWindowPlace& place)
{
    // PlaceWindow keeps every side within ±2^30.
    const QRect client(static_cast<int>(place.client.left), static_cast<int>(place.client.top),
                       static_cast<int>(place.client.Width()), static_cast<int>(place.client.Height()));
    if (client == geometry() && minimumSize() == client.size())
        return;
    // The size it opens at is also the one the border cannot be dragged away
    // from; maximizing still fills whatever the screen has room for.
    setMinimumSize(client.size());
    setBaseSize(client.size());
    PassSizeHints();
    setGeometry(client);
}

void Tfmain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        Rx1->SetDecimalSeparator(environment_.DecimalSeparator());
    QWidget::changeEvent(event);
}
