#include "TPictureDescription.h"

#include "TAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cstdint>

TPictureDescription::TPictureDescription(QWidget* picture, QLabel* timeLabel)
    : QObject(picture), picture_(picture), timeLabel_(timeLabel)
{
    due_.setSingleShot(true);
    // Never early: a coarse timer may fire a little before its time.
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, [this] { Tell(dueTick_); });
    picture_->installEventFilter(this);
}

bool TPictureDescription::eventFilter(QObject* watched, QEvent* event)
{
    // Taking the focus, the picture is read with its description; the frame
    // its focus frame draws need not be told again.
    if (watched == picture_ && event->type() == QEvent::FocusIn)
        description_.Hush();
    return QObject::eventFilter(watched, event);
}

TPictureDescription* TPictureDescription::Of(const QObject* picture)
{
    return picture->findChild<TPictureDescription*>(QString(), Qt::FindDirectChildrenOnly);
}

QString TPictureDescription::Current() const
{
    return QString::fromStdString(DescribePicture(last_, separator_));
}

void TPictureDescription::Show(const scene::SceneState& state, std::string_view separator, std::uint32_t tick)
{
    last_ = state;
    separator_ = separator;
    lastTick_ = tick;
    Tell(tick);
}

void TPictureDescription::Urge()
{
    description_.Urge();
    label_.Urge();
    // Stopping draws no frame: then the last one is told.
    dueTick_ = lastTick_;
    due_.start(0);
}

void TPictureDescription::Repeat()
{
    AnnounceDescription();
}

void TPictureDescription::Tell(std::uint32_t tick)
{
    // A text not yet due may lag behind this frame; if no frame follows, it
    // is told when its wait is over (and formatted only then).
    std::uint32_t wait = UINT32_MAX;
    if (label_.Due(tick)) {
        if (label_.Offer(SpokenTime(last_), tick))
            // An accessible name of its own also keeps the label from
            // telling every frame's text.
            timeLabel_->setAccessibleName(QString::fromStdString(label_.Last()));
    } else {
        wait = label_.Wait(tick);
    }
    if (description_.Due(tick)) {
        if (description_.Offer(DescribePicture(last_, separator_), tick))
            AnnounceDescription();
    } else {
        wait = std::min(wait, description_.Wait(tick));
    }
    if (wait == UINT32_MAX) {
        due_.stop();
    } else if (!due_.isActive() || dueTick_ != tick + wait) {
        // While the clocks run, every frame finds the same due tick: the
        // timer is armed once per wait, not once per frame.
        dueTick_ = tick + wait;
        due_.start(static_cast<int>(wait));
    }
}

void TPictureDescription::AnnounceDescription()
{
    AnnounceTextChange(picture_, QAccessible::Description);
}
