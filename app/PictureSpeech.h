#pragma once

#include "PictureDescription.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string_view>

class QLabel;
class QWidget;

// What assistive tools learn of the running picture, at the pace the core
// keeps: the picture's description (PictureDescription) and the time
// label's accessible text, renewed at most once a second while its visible
// text follows every frame. The description is always read fresh from the
// last frame shown; only the announcements of a change are paced. Lives as
// the picture's child, where the picture's accessible finds it.
class PictureSpeech : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kLabelIntervalMs = core::kSpokenTimeIntervalMs;

    PictureSpeech(QWidget* picture, QLabel* timeLabel);

    // Called with every frame the picture shows, after the clocks made it.
    void Show(const core::Clocks& clocks);

    // A user action (start, stop, a new speed): what the picture shows is
    // told at once, after the frame the action draws, or the last one if it
    // draws none.
    void Urge();
    // A new speed: as Urge, telling the dilatation factor.
    void UrgeSpeed();

    // Tells a screen reader the current description again (a key on the
    // focused picture asks for it).
    void Repeat();

    // The last frame's description.
    QString Current() const;

    // The picture's speech, if it has one.
    static PictureSpeech* Of(const QObject* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Step = core::PacedText::Step;

    // Waits are kept as ms after the last frame's tick; -1: none.
    void Apply(Step step, int atMs);
    void TellLabel(Step step, int atMs);
    // The label's text for the last frame, made only when it may be told.
    auto SpokenLabel() const
    {
        return [this] { return core::SpokenTime(description_.LastFrame()); };
    }
    // The nearest wait: when the timer runs out; -1: none.
    int NearestDue() const;
    // (Re)starts the timer for the nearest wait, counted from `nowMs`.
    void Arm(int nowMs);
    void TimerRanOut();

    QWidget* picture_;
    QLabel* timeLabel_;
    core::PictureDescription description_;
    core::PacedText label_{kLabelIntervalMs};
    // One timer for both: the description's wait and the label's.
    QTimer due_;
    int descriptionDueMs_ = -1;
    int labelDueMs_ = -1;
};
