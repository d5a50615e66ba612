#pragma once

#include "ClickSound.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QAudioSink;
class QThread;
class ClickStream;

// Plays the clocks' clicks on the default audio output through Qt
// Multimedia (PulseAudio, PipeWire).
//
// One output stream stays open while the sound is on, fed by a mixer
// (core/ClickMixer) that writes silence and places each click at the sample
// that belongs to its due time. So a click's timing is as fine as the stream's clock, not as
// coarse as a timer's or as uneven as starting a sound effect per click.
class ClickPlayer : public QObject {
public:
    // `ticks` reads the clock the frames' ticks come from (ms).
    ClickPlayer(std::function<std::uint32_t()> ticks, QObject* parent);
    ~ClickPlayer() override;

    // Opens the output; false when there is none (said once on standard
    // error; the program runs on silently).
    bool Open();
    void Close();

    // A frame's batch: `frameTick` is the tick the frame was drawn for.
    void Play(const core::ClickBatch& batch, std::uint32_t frameTick);

private:
    std::function<std::uint32_t()> ticks_;
    // The audio thread, its context object, and the output and the mixer's
    // stream that live there (the mixer takes clicks from this thread too).
    QThread* thread_ = nullptr;
    QObject* audio_ = nullptr;
    QAudioSink* sink_ = nullptr;
    ClickStream* stream_ = nullptr;
    bool toldMissing_ = false;
};
