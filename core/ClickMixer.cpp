#include "ClickMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace core {

ClickMixer::ClickMixer(int sampleRate) : rate_(sampleRate)
{
    for (const ClickClock clock : {ClickClock::Resting, ClickClock::Moving}) {
        std::vector<float>& wave = waves_[static_cast<int>(clock)];
        wave.resize(static_cast<std::size_t>(kClickSeconds * sampleRate));
        for (std::size_t i = 0; i < wave.size(); ++i)
            wave[i] = ClickSample(clock, static_cast<double>(i) / sampleRate);
    }
}

void ClickMixer::Add(ClickClock clock, double dueUs)
{
    const std::lock_guard lock(mutex_);
    clicks_.push_back({clock, dueUs, -1});
}

void ClickMixer::DropAfter(double nowUs)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(clicks_, [&](const Click& c) { return c.dueUs > nowUs && !Started(c); });
}

const std::vector<float>& ClickMixer::Mix(std::int64_t frames, double nowUs, std::int64_t held)
{
    const std::lock_guard lock(mutex_);
    Anchor(nowUs, held);
    Place();
    mix_.assign(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)), 0.0F);
    MixInto(mix_);
    written_ += static_cast<std::int64_t>(mix_.size());
    std::erase_if(clicks_, [&](const Click& c) { return c.start >= 0 && c.start + Length(c) <= written_; });
    return mix_;
}

std::int64_t ClickMixer::Length(const Click& c) const
{
    return static_cast<std::int64_t>(waves_[static_cast<int>(c.clock)].size());
}

// The sample playing now is the one read last minus the samples the stream
// still holds. Its offset against the steady clock is averaged over the last
// reads: what the stream reports it holds moves in steps of a request. Only a
// jump far beyond that (the stream's slow start) is taken at once.
//
// A stream that ran dry (the program was stalled for longer than the output
// held: PulseAudio keeps only about half of the buffer on the stream's side)
// plays on later than it stopped, by the gap, for good. What was measured
// before that no longer holds, nor do the reads that refill it at once (they
// still count what the server took before it ran dry, about 0.1 s off): the
// stream is measured anew once its own reports have caught up.
void ClickMixer::Anchor(double nowUs, std::int64_t held)
{
    const double offset = static_cast<double>(written_ - std::max<std::int64_t>(held, 0)) - nowUs * rate_ / 1e6;
    if (held <= 0 && measured_) {
        recent_.clear();
        settledUs_ = nowUs + kSettleMicroseconds;
        return;
    }
    if (nowUs < settledUs_)
        return;
    if (recent_.empty() || std::abs(offset - offset_) > 0.2 * rate_)
        recent_.clear();
    recent_.push_back(offset);
    if (recent_.size() > kAveraged)
        recent_.erase(recent_.begin());
    double sum = 0;
    for (const double o : recent_)
        sum += o;
    offset_ = sum / static_cast<double>(recent_.size());
    measured_ = true;
}

// Places each click whose first sample is still to be written: at its sample
// by the latest offset, or at once when the stream has read past it; one that
// is due longer ago than ClickSound::kLateSeconds is not played at all. A
// click is placed anew at every read until it starts, so one that came 0.5 s
// ahead still lands on time when the stream moved in between.
void ClickMixer::Place()
{
    const auto late = static_cast<std::int64_t>(ClickSound::kLateSeconds * rate_);
    std::erase_if(clicks_, [&](Click& c) {
        if (Started(c))
            return false;
        // Steady microseconds since boot times the rate stay far below 2^53.
        const auto at = static_cast<std::int64_t>(offset_ + c.dueUs * rate_ / 1e6);
        c.start = std::max(at, written_);
        return at < written_ - late;
    });
}

void ClickMixer::MixInto(std::vector<float>& out) const
{
    const auto frames = static_cast<std::int64_t>(out.size());
    for (const Click& c : clicks_) {
        const std::vector<float>& wave = waves_[static_cast<int>(c.clock)];
        const std::int64_t from = std::max(c.start, written_);
        const std::int64_t to = std::min(c.start + Length(c), written_ + frames);
        for (std::int64_t s = from; s < to; ++s)
            out[static_cast<std::size_t>(s - written_)] += wave[static_cast<std::size_t>(s - c.start)];
    }
}

void WriteSamples(const std::vector<float>& mix, SampleFormat format, int channels, int bytesPerSample, char* data)
{
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float v = std::clamp(mix[i], -1.0F, 1.0F);
        for (int ch = 0; ch < channels; ++ch) {
            char* at = data + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)) *
                                  static_cast<std::size_t>(bytesPerSample);
            switch (format) {
            case SampleFormat::Float:
                std::memcpy(at, &v, sizeof v);
                break;
            case SampleFormat::Int16: {
                const auto s = static_cast<std::int16_t>(v * 32767);
                std::memcpy(at, &s, sizeof s);
                break;
            }
            case SampleFormat::Int32: {
                const auto s = static_cast<std::int32_t>(static_cast<double>(v) * 2147483647.0);
                std::memcpy(at, &s, sizeof s);
                break;
            }
            case SampleFormat::UInt8:
                *at = static_cast<char>(static_cast<std::uint8_t>(128 + v * 127));
                break;
            }
        }
    }
}

} // namespace core
