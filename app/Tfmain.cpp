// The main window's handlers: each hands its event to the clocks and shows
// what they answer. PB10Paint is the frame routine.

#include "Tfmain.h"

#include "DevicePixels.h"
#include "QtText.h"
#include "Announce.h"
#include "FrameShow.h"
#include "PictureSpeech.h"
#include "TickPlayer.h"
#include "WindowPlacer.h"

#include <QEvent>
#include <QShowEvent>
#include <QTimer>

void Tfmain::FormShow()
{
    clocks_.Show();
    ShowTimerState();
}

void Tfmain::Button1Click()
{
    clocks_.PressButton();
    ShowTimerState();
    // Ticks: the press restarts the scene either way; what the last frame
    // queued is silenced, and the next frame begins the rhythm anew.
    tickPlayer_->Play(tickSound_.Frame(clocks_.State(), false), clocks_.FrameTick());
    speech_->Urge();
}

void Tfmain::Rx1Change()
{
    if (Rx1->ChangeRestarts()) {
        clocks_.SpeedChanged();
        speech_->UrgeSpeed();
    }
    PB10Paint();
}

void Tfmain::Timer6Timer()
{
    PB10Paint();
}

void Tfmain::PB10Paint()
{
    if (PB10->Canvas() != nullptr) {
        // The window system asked for part of the box.
        MakeFrame();
        frames_->ShowExposed(clocks_.Damage());
    } else if (PB10->isVisible()) {
        // Run by another handler. A hidden box has no paint to ask for, and
        // so no frame.
        MakeFrame();
        frames_->HandOver(clocks_.Damage());
    }
}

void Tfmain::ShowTimerState()
{
    if (clocks_.Running() && !Timer6->isActive())
        Timer6->start();
    else if (!clocks_.Running())
        Timer6->stop();
    const QString caption = Q(clocks_.ButtonCaption());
    if (Button1->text() != caption) {
        Button1->setText(caption);
        RepeatTextChange(Button1, QAccessible::Name);
    }
}

void Tfmain::MakeFrame()
{
    const scene::FrameRequest view = NextView();
    clocks_.MakeFrame(view);
    trace_.Note(clocks_, view, *PB10);
    // Ticks: each clock's crossings due by the next frames.
    tickPlayer_->Play(tickSound_.Frame(clocks_.State(), clocks_.Running()), clocks_.FrameTick());
    SetLabel3(Q(clocks_.TimeLabel()));
    // Timed by the frame's own tick, so a frame reads the clock only once.
    speech_->Show(clocks_);
}

scene::FrameRequest Tfmain::NextView()
{
    scene::FrameRequest view;
    view.speed = Rx1->Value();
    // The picture is made at the screen's own resolution; the scene is laid
    // out at the box's size divided by the zoom.
    const double ratio = PB10->DeviceRatio();
    view.deviceWidth = DevicePixels(PB10->width(), ratio);
    view.deviceHeight = DevicePixels(PB10->height(), ratio);
    view.scale = ratio * PictureScale();
    view.SetSeparator(Rx1->DecimalSeparator());
    return view;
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
        PassSizeHints(this);
        FormShow();
        placer_->Shown();
    }
    QWidget::showEvent(event);
    // The focus frame shows from the start, not only after the first key;
    // showing the window has just cleared this.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void Tfmain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        Rx1->SetDecimalSeparator(environment_.DecimalSeparator());
    QWidget::changeEvent(event);
}
