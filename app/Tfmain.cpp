// The main window's handlers: each hands its event to the program, one call,
// and applies what it answers. PB10Paint is the frame routine.

#include "Tfmain.h"

#include "DevicePixels.h"
#include "QtText.h"
#include "Texts.h"
#include "Announce.h"
#include "FrameShow.h"
#include "PictureSpeech.h"
#include "ClickPlayer.h"
#include "WindowPlacer.h"

#include <QEvent>
#include <QShowEvent>
#include <QTimer>

void Tfmain::FormShow()
{
    Apply(program_.Show());
}

void Tfmain::Button1Click()
{
    Apply(program_.PressButton());
}

void Tfmain::Rx1Change()
{
    // A write on leaving the field that keeps the value ("0,8" as "0,80")
    // is no new speed.
    Apply(program_.SpeedChanged(Rx1->ChangeRestarts()));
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
        frames_->ShowExposed(program_.Scene().Damage());
    } else if (PB10->isVisible()) {
        // Run by another handler. A hidden box has no paint to ask for, and
        // so no frame.
        MakeFrame();
        frames_->HandOver(program_.Scene().Damage());
    }
}

void Tfmain::Apply(const core::Result& result)
{
    if (result.timerRunning) {
        if (*result.timerRunning && !Timer6->isActive())
            Timer6->start();
        else if (!*result.timerRunning)
            Timer6->stop();
    }
    if (result.caption) {
        const QString caption = Q(*result.caption);
        if (Button1->text() != caption) {
            Button1->setText(caption);
            RepeatTextChange(Button1, QAccessible::Name);
        }
    }
    if (result.clicks != nullptr)
        clickPlayer_->Play(*result.clicks, result.clicksTick);
    if (result.timeLabel)
        SetLabel3(Q(*result.timeLabel));
    // Timed by the frame's own tick, so a frame reads the clock only once.
    if (result.framed)
        speech_->Show(program_.Scene());
    if (result.tell)
        *result.tell == core::Tell::Speed ? speech_->UrgeSpeed() : speech_->Urge();
    bool silent = false;
    if (result.soundOn) {
        soundAction_->setChecked(*result.soundOn);
        if (*result.soundOn)
            silent = !clickPlayer_->Open();
        else
            clickPlayer_->Close();
    }
    if (result.movingFrame)
        movingFrameAction_->setChecked(*result.movingFrame);
    // The strip keeps its geometry; the new words flow as another
    // language's would.
    if (result.speedCaption || result.explanation) {
        if (result.speedCaption)
            Label1->setText(Q(*result.speedCaption));
        if (result.explanation)
            Label2->setText(Q(*result.explanation));
        ScaleStrip(presenting_ ? presentScale_ : 1.0);
    }
    if (result.triangle)
        triangleAction_->setChecked(*result.triangle);
    if (result.drawNow)
        PB10Paint();
    if (result.announcement)
        Announce(Q(*result.announcement)
                 + (silent ? QStringLiteral(". ") + Q(core::text::Tr(core::text::kNoSound)) : QString()));
    if (result.rate)
        ShowRate(*result.rate);
    if (result.stepping)
        continue_->setEnabled(*result.stepping);
}

void Tfmain::MakeFrame()
{
    const scene::FrameRequest view = NextView();
    const core::Result result = program_.Frame(view);
    trace_.Note(program_.Scene(), view, *PB10);
    Apply(result);
}

scene::FrameRequest Tfmain::NextView()
{
    scene::FrameRequest view;
    view.speed = Rx1->Value();
    // The picture is made at the screen's own resolution; the scene is laid
    // out at the box's size divided by the zoom.
    const double ratio = PB10->DeviceRatio();
    view.deviceWidth = core::DevicePixels(PB10->width(), ratio);
    view.deviceHeight = core::DevicePixels(PB10->height(), ratio);
    view.scale = ratio * PictureScale();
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
    if (event->type() == QEvent::LocaleChange) {
        program_.SetNumbers(core::NumberStyle::WithLocale(environment_.DecimalSeparator()));
        Rx1->SetDecimalSeparator(program_.Numbers().field);
    }
    QWidget::changeEvent(event);
}
