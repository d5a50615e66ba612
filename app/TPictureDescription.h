#pragma once

#include "SceneModel.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

// Keeps the picture's accessible description in step with the frames: the
// time, the dilatation factor, the time difference and both dial readings,
// in the picture's own texts. A screen reader is told of a new description
// at most once a second; the last frame's values follow when that second is
// over, so a stopped picture is never described with stale values.
class TPictureDescription : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kMinIntervalMs = 1000;

    explicit TPictureDescription(QWidget* picture, QObject* parent = nullptr);

    // Called with every frame the picture shows, with the tick it was drawn for.
    void Show(const scene::SceneState& state, std::string_view separator, std::uint32_t tick);

    // "Zeit: 2,5 s. Dilatationsfaktor 1,048. Zeitdifferenz 5,76. Ruhende Uhr 125, bewegte Uhr 119."
    static QString Describe(const scene::SceneState& state, std::string_view separator);

private:
    void Publish(std::uint32_t tick);

    QWidget* picture_;
    QTimer pending_;
    // Formatted only when published, not at fifty frames a second.
    scene::SceneState next_;
    std::string separator_;
    std::uint32_t lastTick_ = 0;
    std::uint32_t pendingDue_ = 0; // the tick at which the pending description is due
    bool published_ = false;
};
