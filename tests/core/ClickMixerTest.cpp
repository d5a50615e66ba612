// The mixer under the desktop's audio stream: where a click lands in the
// samples, which clicks are never heard, and the samples as the stream's
// format wants them.
#include "ClickMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// At this rate a millisecond is 48 samples, so the 480 used below is 10 ms.
constexpr int kRate = 48000;

// The first sample of `mix` that is not silent, -1 when all are.
long FirstSound(const std::vector<float>& mix)
{
    for (std::size_t i = 0; i < mix.size(); ++i)
        if (mix[i] != 0.0F)
            return static_cast<long>(i);
    return -1;
}

TEST(ClickMixerTest, AClickLandsAtItsDueSampleAndSoundsAsItsClock)
{
    // Both clocks go through the same checks, each on a fresh mixer so that no click carries over.
    for (const core::ClickClock clock : {core::ClickClock::Resting, core::ClickClock::Moving}) {
        core::ClickMixer mixer(kRate);
        mixer.Add(clock, 10000); // 10 ms after the first read
        const std::vector<float> mix = mixer.Mix(kRate / 10, 0, 0);
        const long first = FirstSound(mix);
        // Also fails on the -1 of a silent mix, before the sample comparison below.
        ASSERT_GE(first, 480);
        EXPECT_LT(first, 480 + 48) << "the click starts within a millisecond of its time";
        // The click has to end within the 4800 samples mixed, as mix[i] is read unchecked.
        for (std::size_t i = 480; i < 480 + static_cast<std::size_t>(core::kClickSeconds * kRate); ++i)
            EXPECT_FLOAT_EQ(mix[i], core::ClickSample(clock, static_cast<double>(i - 480) / kRate)) << "sample " << i;
    }
}

TEST(ClickMixerTest, LateClicksPlayAtOnceUnlessTheyAreTooLate)
{
    struct Case {
        double lateSeconds;
        bool heard;
    };
    for (const Case c : {Case{0.05, true}, Case{core::ClickSound::kLateSeconds + 0.05, false}}) {
        core::ClickMixer mixer(kRate);
        // The returned second is discarded; it only moves the mixer on, so that the next Mix
        // starts at 1,000,000 us.
        mixer.Mix(kRate, 0, 0); // the stream is a second in, all of it played
        const double nowUs = 1e6;
        // The first case is due at 950,000 us, 50 ms before the next sample; the second lies 50 ms
        // beyond the limit.
        mixer.Add(core::ClickClock::Moving, nowUs - c.lateSeconds * 1e6);
        const std::vector<float> mix = mixer.Mix(kRate / 10, nowUs, 0);
        EXPECT_EQ(FirstSound(mix) >= 0, c.heard) << c.lateSeconds << " s late";
        // Silence gives -1, which would pass the bound below; the check above catches it.
        if (c.heard) {
            EXPECT_LT(FirstSound(mix), 48) << "a late click plays at once";
        }
    }
}

TEST(ClickMixerTest, DroppedClicksAreNotHeardButStartedOnesPlayOn)
{
    core::ClickMixer mixer(kRate);
    mixer.Add(core::ClickClock::Resting, 0);
    mixer.Add(core::ClickClock::Moving, 200000);
    const std::vector<float> start = mixer.Mix(480, 0, 0); // the first click has started
    ASSERT_GE(FirstSound(start), 0);
    // Only the click due at 200,000 us lies after 0; the one due at 0 is already sounding.
    mixer.DropAfter(0);
    // Covers 10 to 510 ms, so an undropped second click would start at sample 9120, inside the
    // checked range.
    const std::vector<float> rest = mixer.Mix(kRate / 2, 10000, 0);
    EXPECT_GE(FirstSound(rest), 0) << "the started click plays to its end";
    // The started click has already spent 480 samples, so it is over before this index.
    for (std::size_t i = static_cast<std::size_t>(core::kClickSeconds * kRate); i < rest.size(); ++i)
        ASSERT_EQ(rest[i], 0.0F) << "the dropped click sounds at sample " << i;
}

TEST(ClickMixerTest, SamplesAreClampedAndWrittenInTheStreamsFormatOnEveryChannel)
{
    const std::vector<float> mix = {0.5F, 2.0F, -2.0F};
    {
        std::vector<std::int16_t> out(6);
        core::WriteSamples(mix, core::SampleFormat::Int16, 2, 2, reinterpret_cast<char*>(out.data()));
        // Each sample appears once per channel. 0.5 * 32767 = 16383.5 is cut to 16383, and
        // clamping to -1 gives -32767, not -32768.
        EXPECT_EQ(out, (std::vector<std::int16_t>{16383, 16383, 32767, 32767, -32767, -32767}));
    }
    {
        std::vector<std::int32_t> out(3);
        core::WriteSamples(mix, core::SampleFormat::Int32, 1, 4, reinterpret_cast<char*>(out.data()));
        // These need double precision: as a float, 2147483647 rounds up to 2147483648, which
        // overflows the type.
        EXPECT_EQ(out, (std::vector<std::int32_t>{1073741823, 2147483647, -2147483647}));
    }
    {
        std::vector<float> out(3);
        core::WriteSamples(mix, core::SampleFormat::Float, 1, 4, reinterpret_cast<char*>(out.data()));
        EXPECT_EQ(out, (std::vector<float>{0.5F, 1.0F, -1.0F}));
    }
    {
        std::vector<std::uint8_t> out(3);
        core::WriteSamples(mix, core::SampleFormat::UInt8, 1, 1, reinterpret_cast<char*>(out.data()));
        // Unsigned samples centre on 128: 128 + 63.5 is cut to 191, and full scale is 128 plus or
        // minus 127.
        EXPECT_EQ(out, (std::vector<std::uint8_t>{191, 255, 1}));
    }
}

} // namespace
