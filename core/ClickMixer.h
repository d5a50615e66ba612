#pragma once

#include "ClickSound.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace core {

// Silence with the clocks' clicks in it, for an audio output stream that
// reads its samples from another thread. Each click is placed by its due
// time on a steady clock, mapped to the stream's samples by where the stream
// is playing at a known time: what it has read minus what it still holds.
// No audio library here: the front end hands in the times and the stream's
// fill level and writes the samples out in its stream's format
// (WriteSamples).
class ClickMixer {
public:
    explicit ClickMixer(int sampleRate);

    // From the program's thread: a click of `clock` due at `dueUs` on the
    // steady clock (µs).
    void Add(ClickClock clock, double dueUs);
    // Clicks not yet handed to the stream that are due after `nowUs` are
    // dropped.
    void DropAfter(double nowUs);

    // From the stream's thread: the next `frames` samples (one channel,
    // -1 … 1 before clamping), read at the steady time `nowUs` while the
    // stream still holds `held` samples it was given before.
    const std::vector<float>& Mix(std::int64_t frames, double nowUs, std::int64_t held);

private:
    struct Click {
        ClickClock clock;
        double dueUs;
        std::int64_t start; // sample; -1 until placed, placed anew until it starts
    };

    std::int64_t Length(const Click& c) const;
    void Anchor(double nowUs, std::int64_t held);
    void Place();
    bool Started(const Click& c) const { return c.start >= 0 && c.start < written_; }
    void MixInto(std::vector<float>& out) const;

    double rate_;
    std::mutex mutex_;
    std::vector<float> waves_[2];
    std::vector<Click> clicks_;
    std::vector<float> mix_;
    std::int64_t written_ = 0;
    // The offsets of the last reads, in samples, and their mean.
    static constexpr std::size_t kAveraged = 16;
    std::vector<double> recent_;
    double offset_ = 0;
    bool measured_ = false; // offset_ holds a measurement
    // After the stream ran dry: not measured before this steady time.
    static constexpr double kSettleMicroseconds = 50000;
    double settledUs_ = 0;
};

// The sample formats an audio output may ask for.
enum class SampleFormat { UInt8, Int16, Int32, Float };

// `mix` clamped to -1 … 1 and written to `data` in `format`, each sample
// repeated on `channels` channels of `bytesPerSample` bytes, interleaved.
void WriteSamples(const std::vector<float>& mix, SampleFormat format, int channels, int bytesPerSample, char* data);

} // namespace core
