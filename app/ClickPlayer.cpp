#include "ClickPlayer.h"

#include "ClickMixer.h"
#include "Texts.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <cstdio>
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
// it at least this far ahead (ClickSound::kLookAheadSeconds). Below about
// 50 ms Qt 6.4's pull mode never starts the stream.
constexpr qint64 kBufferMicroseconds = 300000;

} // namespace

// The mixer as the output stream's source, in the audio thread.
class ClickStream : public QIODevice {
public:
    ClickStream(const QAudioFormat& format, QAudioSink* sink) : format_(format), sink_(sink), mixer_(format.sampleRate())
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    core::ClickMixer& Mixer() { return mixer_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        const int frameBytes = format_.bytesPerFrame();
        const std::int64_t frames = frameBytes > 0 ? maxlen / frameBytes : 0;
        const qint64 held = frameBytes > 0 ? (sink_->bufferSize() - sink_->bytesFree()) / frameBytes : 0;
        const std::vector<float>& mix = mixer_.Mix(frames, SteadyMicroseconds(), held);
        core::WriteSamples(mix, Format(format_.sampleFormat()), format_.channelCount(), format_.bytesPerSample(), data);
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static core::SampleFormat Format(QAudioFormat::SampleFormat format)
    {
        switch (format) {
        case QAudioFormat::Float:
            return core::SampleFormat::Float;
        case QAudioFormat::Int16:
            return core::SampleFormat::Int16;
        case QAudioFormat::Int32:
            return core::SampleFormat::Int32;
        default:
            return core::SampleFormat::UInt8;
        }
    }

    QAudioFormat format_;
    QAudioSink* sink_;
    core::ClickMixer mixer_;
};

ClickPlayer::ClickPlayer(std::function<std::uint32_t()> ticks, QObject* parent)
    : QObject(parent), ticks_(std::move(ticks))
{
}

ClickPlayer::~ClickPlayer() { Close(); }

bool ClickPlayer::Open()
{
    if (stream_ != nullptr)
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
        thread_->setObjectName(QStringLiteral("Clicks"));
        audio_ = new QObject;
        audio_->moveToThread(thread_);
        thread_->start(QThread::TimeCriticalPriority);
        bool started = false;
        QMetaObject::invokeMethod(
            audio_,
            [&] {
                sink_ = new QAudioSink(device, format, audio_);
                sink_->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
                stream_ = new ClickStream(format, sink_);
                stream_->setParent(audio_);
                sink_->start(stream_);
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

void ClickPlayer::Close()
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
    stream_ = nullptr;
}

void ClickPlayer::Play(const core::ClickBatch& batch, std::uint32_t frameTick)
{
    if (stream_ == nullptr)
        return;
    // The frame's tick on the steady clock: the tick source counts ms as it
    // does, wrapping at 2^32.
    const double nowUs = SteadyMicroseconds();
    const auto sinceFrameMs = static_cast<std::int32_t>(ticks_() - frameTick);
    const double frameUs = nowUs - static_cast<double>(sinceFrameMs) * 1000;
    if (batch.dropLater)
        stream_->Mixer().DropAfter(frameUs);
    for (const core::Click& click : batch.clicks)
        stream_->Mixer().Add(click.clock, frameUs + click.delayMs * 1000);
}
