#include "TPictureSpeech.h"

#include "QtText.h"
#include "Announce.h"
#include "TClocks.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

TPictureSpeech::TPictureSpeech(QWidget* picture, QLabel* timeLabel)
    : QObject(picture), picture_(picture), timeLabel_(timeLabel)
{
    due_.setSingleShot(true);
    // Never early: a coarse timer may fire a little before its time.
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, &TPictureSpeech::TimerRanOut);
    picture_->installEventFilter(this);
}

TPictureSpeech* TPictureSpeech::Of(const QObject* picture)
{
    return picture->findChild<TPictureSpeech*>(QString(), Qt::FindDirectChildrenOnly);
}

QString TPictureSpeech::Current() const
{
    return Q(description_.Text());
}

bool TPictureSpeech::eventFilter(QObject* watched, QEvent* event)
{
    // Taking the focus, the picture is read with its description; the frame
    // its focus frame draws need not be told again.
    if (watched == picture_ && event->type() == QEvent::FocusIn)
        description_.Hush();
    return QObject::eventFilter(watched, event);
}

void TPictureSpeech::Show(const TClocks& clocks)
{
    const TStep step = description_.Frame(clocks);
    TellLabel(label_.Tell(clocks.FrameTick(), SpokenLabel()), 0);
    Apply(step, 0);
    Arm(0);
}

void TPictureSpeech::Urge()
{
    // Stopping draws no frame: then the last one is told.
    TellLabel(label_.UrgeAt(description_.LastTick()), 0);
    Apply(description_.Urge(), 0);
    Arm(0);
}

void TPictureSpeech::UrgeSpeed()
{
    TellLabel(label_.UrgeAt(description_.LastTick()), 0);
    Apply(description_.UrgeSpeed(), 0);
    Arm(0);
}

void TPictureSpeech::Repeat()
{
    AnnounceTextChange(picture_, QAccessible::Description);
}

void TPictureSpeech::TimerRanOut()
{
    const int now = NearestDue();
    if (labelDueMs_ >= 0 && labelDueMs_ <= now)
        TellLabel(label_.TellDue(SpokenLabel()), labelDueMs_);
    if (descriptionDueMs_ >= 0 && descriptionDueMs_ <= now)
        Apply(description_.Due(), descriptionDueMs_);
    Arm(now);
}

void TPictureSpeech::Apply(TStep step, int atMs)
{
    // Told unasked: the brief news; the description asked for stays whole.
    if (step.publish)
        AnnounceAs(picture_, Q(description_.Announcement()));
    descriptionDueMs_ = step.waitMs < 0 ? -1 : atMs + step.waitMs;
}

void TPictureSpeech::TellLabel(TStep step, int atMs)
{
    // An accessible name of its own also keeps the label from telling every
    // frame's text.
    if (step.publish)
        timeLabel_->setAccessibleName(Q(label_.Last()));
    labelDueMs_ = step.waitMs < 0 ? -1 : atMs + step.waitMs;
}

int TPictureSpeech::NearestDue() const
{
    int due = -1;
    for (const int at : {descriptionDueMs_, labelDueMs_})
        if (at >= 0 && (due < 0 || at < due))
            due = at;
    return due;
}

void TPictureSpeech::Arm(int nowMs)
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
