#pragma once

#include "PictureText.h"
#include "SceneModel.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>
#include <string_view>

class QLabel;
class QWidget;

// What assistive tools learn of the running picture: its description (the
// time, the dilatation factor, the time difference and both dial readings)
// and the time label's accessible text, each told at the pace TPacedText
// keeps. The description is always read fresh from the last frame shown;
// only the announcements of a change are paced. Lives as the picture's child,
// where the picture's accessible finds it.
class TPictureDescription : public QObject {
    Q_OBJECT

public:
    TPictureDescription(QWidget* picture, QLabel* timeLabel);

    // Called with every frame the picture shows, with the tick it was drawn
    // for.
    void Show(const scene::SceneState& state, std::string_view separator, std::uint32_t tick);

    // A user action: what the picture shows is told at once, after the
    // frame the action draws, or the last one if it draws none. The last
    // frame is also told once its time has come if no frame follows, so
    // what was said never stays behind the picture.
    void Urge();

    // Tells a screen reader the current description again (a key on the
    // focused picture asks for it).
    void Repeat();

    // The last frame's description.
    QString Current() const;

    // The picture's description helper, if it has one.
    static TPictureDescription* Of(const QObject* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tell(std::uint32_t tick);
    void AnnounceDescription();

    QWidget* picture_;
    QLabel* timeLabel_;
    // Tells the last frame when it is due, should no frame follow by then.
    QTimer due_;
    std::uint32_t dueTick_ = 0;
    TPacedText description_{TPacedText::kSpeechIntervalMs};
    TPacedText label_{TPacedText::kLabelIntervalMs};
    // Formatted only when asked for or due, not at fifty frames a second.
    scene::SceneState last_;
    std::string separator_ = ",";
    std::uint32_t lastTick_ = 0;
};
