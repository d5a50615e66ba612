// The main window built from its form file: the window itself, its
// controls and texts, and the connections of the handlers.

#include "Tfmain.h"

#include "AppIcon.h"
#include "MissingFont.h"
#include "QtText.h"
#include "AccessibleFactory.h"
#include "FrameShow.h"
#include "WindowPlacer.h"
#include "Texts.h"
#include "WindowDpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <initializer_list>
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
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : canvas::kWindowDpi;
    return dpi > 0 ? dpi : canvas::kWindowDpi;
}

} // namespace

Tfmain::Tfmain(Environment environment, QWidget* parent)
    // The scene's 14 pt text is sized by the screen's logical resolution,
    // read once at start-up. The font service is only pointed to here.
    : QWidget(parent), environment_(std::move(environment)),
      program_([this] { return environment_.GetTickCount(); }, &fonts_, ScreenDpi(),
               core::NumberStyle::WithLocale(environment_.DecimalSeparator())),
      fit_(&fonts_, ScreenDpi())
{
    core::ReportMissingFont(fonts_);
    InitAppResources();
    // Before the controls exist: assistive tools may ask for them at once.
    InstallAccessibleFactory();
    setProperty(kAccessibleWindow, true);
    setupUi(this);
    SetUpWindow();
    SetUpControls();
    SetUpClassroom();

    connect(Button1, &QPushButton::clicked, this, &Tfmain::Button1Click);
    connect(Timer6, &QTimer::timeout, this, &Tfmain::Timer6Timer);
    connect(PB10, &TPaintBox::OnPaint, this, &Tfmain::PB10Paint);
    connect(zoom_, &ZoomControl::Changed, this, &Tfmain::ZoomChanged);
    connect(zoom_, &ZoomControl::Refused, this, &Tfmain::ZoomRefused);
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
    // The control strip keeps its full height on any screen; below this the
    // picture would be too small to show anything, so the window stays at
    // least this large even where the screen is smaller still.
    placer_ = new WindowPlacer(this, {ClientWidth, ClientHeight, 200, kStripHeight + 40});

    // A pixel size, so the text keeps its size whatever the screen's dpi.
    // Where Verdana is missing, fontconfig picks its substitute (DejaVu Sans
    // on a plain Debian).
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(kStripFontPixels);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
}

void Tfmain::SetUpControls()
{
    Timer6 = new QTimer(this);
    Timer6->setObjectName(QStringLiteral("Timer6"));
    Timer6->setTimerType(Qt::PreciseTimer);
    Timer6->setInterval(core::Clocks::kTimerIntervalMs);

    frames_ = new FrameShow(PB10, program_.Scene().Picture());
    zoom_ = new ZoomControl(this, PB10);
    zoom_->SetAcceptor([this](const core::Zoom& next) { return AcceptZoom(next); });
    zoomView_ = {{ClientWidth, ClientHeight}, 1.0};

    // The form's texts come from the program's one table.
    setWindowTitle(Q(core::text::kTitle));
    Label1->setText(Q(core::text::Tr(core::text::kSpeedCaption)));
    Label2->setText(Q(core::text::Tr(core::text::kExplanation)));
    Label3->setText(Q(program_.Scene().TimeLabel()));
    Button1->setText(Q(program_.Scene().ButtonCaption()));

    Rx1->SetBeep(environment_.Beep);
    Rx1->SetDecimalSeparator(program_.Numbers().field);

    // The labels size themselves to their text, in the form's font.
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Rx1, Button1, Label3, Label2})
        strip_.emplace_back(w, w->geometry());
    FlowStrip(1.0);
    Button1->setFocus();
}
