#include "TickPlayer.h"

#include "Texts.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

double SteadyMicroseconds()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The stream's buffer: long enough not to run dry on a busy machine (each
// time it does, the clicks after it come late). A click cannot be taken
// back once it is in there, and it lands on time only when its frame found
// it at least this far ahead (TickSound::kLookAheadSeconds). Below about
// 50 ms Qt 6.4's pull mode never starts the stream.
constexpr qint64 kBufferMicroseconds = 300000;

} // namespace

// Silence with clicks in it, read by the output stream in the audio
// thread. Each click is placed by its due time on the steady clock, mapped
// to the stream's samples by where the stream is playing at a known time:
// what it has read minus what it still holds.
class ClickMixer : public QIODevice {
public:
    ClickMixer(const QAudioFormat& format, QAudioSink* sink) : format_(format), sink_(sink)
    {
        const int rate = format.sampleRate();
        for (const TickClock clock : {TickClock::Resting, TickClock::Moving}) {
            std::vector<float>& wave = waves_[static_cast<int>(clock)];
            wave.resize(static_cast<std::size_t>(kClickSeconds * rate));
            for (std::size_t i = 0; i < wave.size(); ++i)
                wave[i] = ClickSample(clock, static_cast<double>(i) / rate);
        }
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

    // From the program's thread.
    void Add(TickClock clock, double dueUs)
    {
        const std::lock_guard lock(mutex_);
        clicks_.push_back({clock, dueUs, -1});
    }
    // Clicks not yet handed to the stream that are due after `nowUs` are
    // dropped.
    void DropAfter(double nowUs)
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(clicks_, [&](const Click& c) { return c.dueUs > nowUs && !Started(c); });
    }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const int frameBytes = format_.bytesPerFrame();
        const std::int64_t frames = frameBytes > 0 ? maxlen / frameBytes : 0;
        const std::lock_guard lock(mutex_);
        Anchor(SteadyMicroseconds());
        Place();
        mix_.assign(static_cast<std::size_t>(frames), 0.0F);
        MixInto(mix_);
        Write(data, mix_);
        written_ += frames;
        std::erase_if(clicks_, [&](const Click& c) { return c.start >= 0 && c.start + Length(c) <= written_; });
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Click {
        TickClock clock;
        double dueUs;
        std::int64_t start; // sample; -1 until placed, placed anew until it starts
    };

    std::int64_t Length(const Click& c) const
    {
        return static_cast<std::int64_t>(waves_[static_cast<int>(c.clock)].size());
    }

    // The sample playing now is the one read last minus the samples the
    // stream still holds. Its offset against the steady clock is averaged
    // over the last reads: what the stream reports it holds moves in steps
    // of a request. Only a jump far beyond that (the stream's slow start) is
    // taken at once.
    //
    // A stream that ran dry (the program was stalled for longer than the
    // output held: PulseAudio keeps only about half of the buffer on the
    // stream's side) plays on later than it stopped, by the gap, for good.
    // What was measured before that no longer holds, nor do the reads that
    // refill it at once (they still count what the server took before it
    // ran dry, about 0.1 s off): the stream is measured anew once its own
    // reports have caught up.
    void Anchor(double nowUs)
    {
        const int frameBytes = format_.bytesPerFrame();
        const qint64 held = frameBytes > 0 ? (sink_->bufferSize() - sink_->bytesFree()) / frameBytes : 0;
        const double rate = format_.sampleRate();
        const double offset = static_cast<double>(written_ - std::max<qint64>(held, 0)) - nowUs * rate / 1e6;
        if (held <= 0 && measured_) {
            recent_.clear();
            settledUs_ = nowUs + kSettleMicroseconds;
            return;
        }
        if (nowUs < settledUs_)
            return;
        if (recent_.empty() || std::abs(offset - offset_) > 0.2 * rate)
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

    // Places each click whose first sample is still to be written: at its
    // sample by the latest offset, or at once when the stream has read past
    // it; one that is due longer ago than TickSound::kLateSeconds is not
    // played at all. A click is placed anew at every read until it starts,
    // so one that came 0.5 s ahead still lands on time when the stream
    // moved in between.
    void Place()
    {
        const double rate = format_.sampleRate();
        const auto late = static_cast<std::int64_t>(TickSound::kLateSeconds * rate);
        std::erase_if(clicks_, [&](Click& c) {
            if (Started(c))
                return false;
            // Steady microseconds since boot times the rate stay far below 2^53.
            const auto at = static_cast<std::int64_t>(offset_ + c.dueUs * rate / 1e6);
            c.start = std::max(at, written_);
            return at < written_ - late;
        });
    }

    // Some of the click's samples are in the stream: it plays as it is.
    bool Started(const Click& c) const { return c.start >= 0 && c.start < written_; }

    void MixInto(std::vector<float>& out) const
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

    void Write(char* data, const std::vector<float>& mix) const
    {
        const int channels = format_.channelCount();
        const int bytes = format_.bytesPerSample();
        for (std::size_t i = 0; i < mix.size(); ++i) {
            const float v = std::clamp(mix[i], -1.0F, 1.0F);
            for (int ch = 0; ch < channels; ++ch) {
                char* at = data + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)) *
                                      static_cast<std::size_t>(bytes);
                if (format_.sampleFormat() == QAudioFormat::Float) {
                    std::memcpy(at, &v, sizeof v);
                } else if (format_.sampleFormat() == QAudioFormat::Int16) {
                    const auto s = static_cast<std::int16_t>(v * 32767);
                    std::memcpy(at, &s, sizeof s);
                } else if (format_.sampleFormat() == QAudioFormat::Int32) {
                    const auto s = static_cast<std::int32_t>(static_cast<double>(v) * 2147483647.0);
                    std::memcpy(at, &s, sizeof s);
                } else {
                    *at = static_cast<char>(static_cast<std::uint8_t>(128 + v * 127));
                }
            }
        }
    }

    QAudioFormat format_;
    QAudioSink* sink_;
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

TickPlayer::TickPlayer(std::function<std::uint32_t()> ticks, QObject* parent)
    : QObject(parent), ticks_(std::move(ticks))
{
}

TickPlayer::~TickPlayer() { Close(); }

bool TickPlayer::Open()
{
    if (mixer_ != nullptr)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isNull() && !device.isFormatSupported(format))
        format = device.preferredFormat();
    if (!device.isNull() && format.isValid()) {
        // The stream is fed from a thread of its own, so a slow frame in the
        // window's thread never lets it run dry.
        thread_ = new QThread(this);
        thread_->setObjectName(QStringLiteral("Ticks"));
        audio_ = new QObject;
        audio_->moveToThread(thread_);
        thread_->start(QThread::TimeCriticalPriority);
        bool started = false;
        QMetaObject::invokeMethod(
            audio_,
            [&] {
                sink_ = new QAudioSink(device, format, audio_);
                sink_->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
                mixer_ = new ClickMixer(format, sink_);
                mixer_->setParent(audio_);
                sink_->start(mixer_);
                started = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
            },
            Qt::BlockingQueuedConnection);
        if (started)
            return true;
        Close();
    }
    if (!toldMissing_) {
        const std::string_view message = core::text::Tr(core::text::kNoSound);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        toldMissing_ = true;
    }
    return false;
}

void TickPlayer::Close()
{
    if (thread_ == nullptr)
        return;
    QMetaObject::invokeMethod(
        audio_,
        [this] {
            if (sink_ != nullptr)
                sink_->stop();
            delete audio_; // with the sink and the mixer
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    audio_ = nullptr;
    sink_ = nullptr;
    mixer_ = nullptr;
}

void TickPlayer::Play(const TickBatch& batch, std::uint32_t frameTick)
{
    if (mixer_ == nullptr)
        return;
    // The frame's tick on the steady clock: the tick source counts ms as it
    // does, wrapping at 2^32.
    const double nowUs = SteadyMicroseconds();
    const auto sinceFrameMs = static_cast<std::int32_t>(ticks_() - frameTick);
    const double frameUs = nowUs - static_cast<double>(sinceFrameMs) * 1000;
    if (batch.dropLater)
        mixer_->DropAfter(frameUs);
    for (const Tick& tick : batch.ticks)
        mixer_->Add(tick.clock, frameUs + tick.delayMs * 1000);
}
