#include "TPictureDescription.h"

#include "Frame.h"
#include "NumberText.h"

#include <QWidget>

#include <utility>

TPictureDescription::TPictureDescription(QWidget* picture, QObject* parent) : QObject(parent), picture_(picture)
{
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, [this] { Publish(pendingDue_); });
}

QString TPictureDescription::Describe(const scene::SceneState& state, std::string_view separator)
{
    // The dials print ten times their value, as the picture does.
    const std::string text = scene::TimeLabel(state) + ". Dilatationsfaktor " +
                             scene::FormatNumber(state.Dilatation, 1, 3) + ". Zeitdifferenz " +
                             scene::FormatDifference(state.TimeDifference, separator) + ". Ruhende Uhr " +
                             scene::FormatNumber(10.0 * state.RestDial, 1, 0) + ", bewegte Uhr " +
                             scene::FormatNumber(10.0 * state.MovingDial, 1, 0) + ".";
    return QString::fromStdString(text);
}

void TPictureDescription::Show(const scene::SceneState& state, std::string_view separator, std::uint32_t tick)
{
    next_ = state;
    separator_ = separator;
    // Unsigned subtraction: the tick count wraps at 2^32.
    const std::uint32_t since = tick - lastTick_;
    if (!published_ || since >= kMinIntervalMs) {
        Publish(tick);
    } else if (!pending_.isActive()) {
        pendingDue_ = lastTick_ + kMinIntervalMs;
        pending_.start(static_cast<int>(kMinIntervalMs - since));
    }
}

void TPictureDescription::Publish(std::uint32_t tick)
{
    pending_.stop();
    lastTick_ = tick;
    published_ = true;
    const QString description = Describe(next_, separator_);
    if (picture_->accessibleDescription() != description)
        picture_->setAccessibleDescription(description);
}
