#include "PictureSpeech.h"

#include "QtText.h"
#include "Announce.h"
#include "Clocks.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

PictureSpeech::PictureSpeech(QWidget* picture, QLabel* timeLabel)
    : QObject(picture), picture_(picture), timeLabel_(timeLabel)
{
    due_.setSingleShot(true);
    // Never early: a coarse timer may fire a little before its time.
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, &PictureSpeech::TimerRanOut);
    picture_->installEventFilter(this);
}

PictureSpeech* PictureSpeech::Of(const QObject* picture)
{
    return picture->findChild<PictureSpeech*>(QString(), Qt::FindDirectChildrenOnly);
}

QString PictureSpeech::Current() const
{
    return Q(description_.Text());
}

bool PictureSpeech::eventFilter(QObject* watched, QEvent* event)
{
    // Taking the focus, the picture is read with its description; the frame
    // its focus frame draws need not be told again.
    if (watched == picture_ && event->type() == QEvent::FocusIn)
        description_.Hush();
    return QObject::eventFilter(watched, event);
}

void PictureSpeech::Show(const core::Clocks& clocks)
{
    const Step step = description_.Frame(clocks);
    TellLabel(label_.Tell(clocks.FrameTick(), SpokenLabel()), 0);
    Apply(step, 0);
    Arm(0);
}

void PictureSpeech::Urge()
{
    // Stopping draws no frame: then the last one is told.
    TellLabel(label_.UrgeAt(description_.LastTick()), 0);
    Apply(description_.Urge(), 0);
    Arm(0);
}

void PictureSpeech::UrgeSpeed()
{
    TellLabel(label_.UrgeAt(description_.LastTick()), 0);
    Apply(description_.UrgeSpeed(), 0);
    Arm(0);
}

void PictureSpeech::Repeat()
{
    // Heard out before the brief news resume.
    description_.Hush();
    AnnounceTextChange(picture_, QAccessible::Description);
}

void PictureSpeech::TimerRanOut()
{
    const int now = NearestDue();
    if (labelDueMs_ >= 0 && labelDueMs_ <= now)
        TellLabel(label_.TellDue(SpokenLabel()), labelDueMs_);
    if (descriptionDueMs_ >= 0 && descriptionDueMs_ <= now)
        Apply(description_.Due(), descriptionDueMs_);
    Arm(now);
}

void PictureSpeech::Apply(Step step, int atMs)
{
    // Told unasked: the brief news; the description asked for stays whole.
    if (step.publish)
        AnnounceAs(picture_, Q(description_.Announcement()));
    descriptionDueMs_ = step.waitMs < 0 ? -1 : atMs + step.waitMs;
}

void PictureSpeech::TellLabel(Step step, int atMs)
{
    // An accessible name of its own also keeps the label from telling every
    // frame's text.
    if (step.publish)
        timeLabel_->setAccessibleName(Q(label_.Last()));
    labelDueMs_ = step.waitMs < 0 ? -1 : atMs + step.waitMs;
}

int PictureSpeech::NearestDue() const
{
    int due = -1;
    for (const int at : {descriptionDueMs_, labelDueMs_})
        if (at >= 0 && (due < 0 || at < due))
            due = at;
    return due;
}

void PictureSpeech::Arm(int nowMs)
{
    const int due = NearestDue();
    if (due < 0) {
        due_.stop();
        return;
    }
    const int wait = std::max(due - nowMs, 0);
    // While the clocks run, every frame finds the same due time: the timer
    // is armed once per wait, not once per frame.
    if (!due_.isActive() || std::abs(due_.remainingTime() - wait) > 1)
        due_.start(wait);
}
