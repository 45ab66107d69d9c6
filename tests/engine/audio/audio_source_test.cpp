/*
 * Plays short generated tones through sources and checks what is heard and when playback ends. The
 * Loopback fixture judges by rendered samples, and rendering is what moves its playback on, so the
 * order and length of Render calls matter to the results. The Null fixture yields no samples;
 * there the runtime's steps advance the sound and isPlaying tells the outcome. Both fixtures
 * create a listener first, since nothing is heard without one.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/engine/audio/audio_analysis.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A sine of amplitude 0.5 has an RMS of about 0.35, which leaves room above the 0.1 taken as
// audible.
std::shared_ptr<const AudioClip> Tone(double seconds, double frequency = 440, float amplitude = 0.5f) {
    std::vector<float> pcm(size_t(seconds * kRate));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = amplitude * float(std::sin(2 * std::numbers::pi * frequency * double(i) / kRate));
    return AudioClip::FromFloat("tone", pcm, 1, kRate);
}

// Sources on a device that renders to memory: what the tests read is what a speaker would get.
class LoopbackSourceTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the runtime is already there for the listener's
    // object.
    LoopbackSourceTest() { GameObject::Create("Listener").AddComponent<AudioListener>(); }

    // The reference belongs to the created object and dies with it. A null clip is allowed and
    // leaves the source with nothing to play.
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, const char* name = "Source") {
        AudioSource& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    // The left channel of the next seconds of output.
    std::vector<float> Render(double seconds) {
        // Output is interleaved left, right, so 2 * i picks the left samples. Playback moves on by
        // the time rendered, even when the caller drops the result.
        std::vector<float> stereo = device_.RenderLoopback(size_t(std::lround(seconds * kRate)));
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    // Declared before the device, which takes it in its constructor; members are destroyed in
    // reverse, so the device also goes first.
    Runtime runtime_;
    AudioDevice device_{runtime_, {.backend = AudioBackendKind::Loopback, .loopbackSampleRate = kRate}};
};

TEST_F(LoopbackSourceTest, VolumeScalesTheOutputFromSilenceToFull) {
    AudioSource& source = MakeSource(Tone(0.5));
    std::vector<float> out[3];
    const float volumes[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        source.SetVolume(volumes[i]);
        source.Play();
        // 0.4 s of the 0.5 s clip: the window holds tone throughout, and the next pass restarts a
        // clip that is still playing.
        out[i] = Render(0.4);
    }
    EXPECT_EQ(test::Peak(out[0]), 0.0f) << "volume 0 is silent";
    EXPECT_GT(test::Rms(out[2]), 0.1) << "volume 1 is clearly audible";
    EXPECT_NEAR(test::Rms(out[1]) / test::Rms(out[2]), 0.5, 0.02) << "volume is a linear gain";
}

TEST_F(LoopbackSourceTest, VolumeChangesApplyToAPlayingClip) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    double before = test::Rms(Render(0.2));
    source.SetVolume(0.25f);
    Render(0.05);  // OpenAL eases gain changes in over a few milliseconds
    EXPECT_NEAR(test::Rms(Render(0.2)) / before, 0.25, 0.02);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(LoopbackSourceTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    AudioSource& normal = MakeSource(Tone(0.3));
    normal.Play();
    std::vector<float> atOne = Render(0.5);
    EXPECT_FALSE(normal.isPlaying());

    AudioSource& fast = MakeSource(Tone(0.3), "Fast");
    fast.SetPitch(2);
    fast.Play();
    std::vector<float> atTwo = Render(0.5);
    EXPECT_FALSE(fast.isPlaying());

    double lengthOne = double(test::SoundingEnd(atOne)) / kRate, lengthTwo = double(test::SoundingEnd(atTwo)) / kRate;
    EXPECT_NEAR(lengthOne, 0.3, 0.005);
    EXPECT_NEAR(lengthTwo, 0.15, 0.005);
    // Measured over 0.14 s, inside the 0.15 s the sped-up clip lasts; twice 440 Hz is 880.
    EXPECT_NEAR(test::ZeroCrossingFrequency(std::span(atTwo).first(size_t(0.14 * kRate)), kRate), 880, 5);
}

TEST_F(LoopbackSourceTest, LoopingClipsKeepPlayingUntilStopped) {
    AudioSource& looping = MakeSource(Tone(0.1));
    looping.SetLoop(true);
    looping.Play();
    // 0.55 s is five passes of 0.1 s and half of the sixth, and the last 0.05 s checked below lie
    // in that half.
    std::vector<float> out = Render(0.55);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_GT(test::Rms(std::span(out).last(size_t(0.05 * kRate))), 0.1) << "still sounding in its sixth pass";
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_EQ(test::SoundingEnd(Render(0.1)), 0u);

    AudioSource& once = MakeSource(Tone(0.1), "Once");
    once.Play();
    out = Render(0.3);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_NEAR(double(test::SoundingEnd(out)) / kRate, 0.1, 0.005);
}

TEST_F(LoopbackSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource& source = MakeSource(Tone(0.3));
    source.Play();
    Render(0.1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(test::SoundingEnd(Render(0.2)), 0u) << "paused is silent";
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // 0.1 s was heard before the pause, so 0.2 s of the 0.3 s clip remain; the longer window lets
    // the end be found.
    std::vector<float> rest = Render(0.4);
    EXPECT_NEAR(double(test::SoundingEnd(rest)) / kRate, 0.2, 0.006) << "the remaining two thirds play";
}

TEST_F(LoopbackSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource& source = MakeSource(Tone(0.3));
    source.Play();
    Render(0.2);
    // A resume would leave 0.1 s to hear, a restart the full 0.3 s.
    source.Play();
    EXPECT_NEAR(double(test::SoundingEnd(Render(0.5))) / kRate, 0.3, 0.005);
}

TEST_F(LoopbackSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
    enum class How { Disable, Deactivate, Destroy };
    for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
        AudioSource& source = MakeSource(Tone(1.0));
        // Looping rules out silence from the clip running out.
        source.SetLoop(true);
        source.Play();
        ASSERT_GT(test::Rms(Render(0.05)), 0.1);
        // Taken while the source exists: after Destroy and a step the plain reference dangles,
        // while the Ref tests false and keeps isPlaying from being called.
        Ref<AudioSource> ref = &source;
        switch (how) {
            case How::Disable: source.SetEnabled(false); break;
            case How::Deactivate: source.gameObject().SetActive(false); break;
            case How::Destroy:
                Object::Destroy(&source.gameObject());
                runtime_.Step(0.01);  // destroyed objects go at the end of the frame
                break;
        }
        EXPECT_FALSE(ref && ref->isPlaying());
        // The first 10 ms are dropped, leaving room for a fade before silence is demanded.
        Render(0.01);
        EXPECT_EQ(test::SoundingEnd(Render(0.1)), 0u) << "case " << int(how);
    }
}

TEST_F(LoopbackSourceTest, ASourceThatCannotPlaySaysWhy) {
    LogCapture log;
    AudioSource& disabled = MakeSource(Tone(0.1), "Muted");
    disabled.SetEnabled(false);
    disabled.Play();
    EXPECT_TRUE(log.Contains("AudioSource on \"Muted\" cannot play: it is disabled", LogLevel::Warning));
    AudioSource& empty = MakeSource(nullptr, "Empty");
    empty.Play();
    EXPECT_TRUE(log.Contains("AudioSource on \"Empty\" cannot play: it has no clip", LogLevel::Warning));
    EXPECT_FALSE(disabled.isPlaying() || empty.isPlaying());
    EXPECT_EQ(test::SoundingEnd(Render(0.1)), 0u);
}

TEST_F(LoopbackSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    source.SetClip(Tone(1.0, 660));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(test::SoundingEnd(Render(0.1)), 0u);
    source.Play();
    EXPECT_NEAR(test::ZeroCrossingFrequency(Render(0.2), kRate), 660, 5);
}

TEST_F(LoopbackSourceTest, OutOfRangeSettingsAreKeptInRange) {
    AudioSource& source = MakeSource(Tone(0.1));
    source.SetVolume(3);
    EXPECT_EQ(source.volume(), 1);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0);
    source.SetPitch(0);
    EXPECT_EQ(source.pitch(), AudioSource::kMinPitch);
    source.SetPitch(100);
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
    LogCapture log;
    // NaN compares false with both limits and so cannot be clamped; the previous pitch stays and a
    // warning is logged.
    source.SetPitch(std::nanf(""));
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
    EXPECT_TRUE(log.Contains("pitch must be a number", LogLevel::Warning));
}

// Without sound hardware, playback still takes the time it would take.
class NullSourceTest : public ::testing::Test {
protected:
    NullSourceTest() { GameObject::Create("Listener").AddComponent<AudioListener>(); }
    AudioSource& MakeSource(double seconds) {
        AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(Tone(seconds));
        return source;
    }

    Runtime runtime_;
    // With no output to pull samples, time passes for these sources through runtime_.Step.
    AudioDevice device_{runtime_, {.backend = AudioBackendKind::Null}};
};

TEST_F(NullSourceTest, PlaybackAdvancesWithRealTimeAndPitch) {
    AudioSource& normal = MakeSource(0.25);
    AudioSource& fast = MakeSource(0.25);
    fast.SetPitch(2);
    normal.Play();
    fast.Play();
    // At pitch 2 this covers 0.2 s of the 0.25 s clip, so both still play.
    runtime_.Step(0.1);
    EXPECT_TRUE(normal.isPlaying() && fast.isPlaying());
    runtime_.Step(0.05);
    EXPECT_TRUE(normal.isPlaying());
    EXPECT_FALSE(fast.isPlaying()) << "0.15 s at pitch 2 covers the 0.25 s clip";
    Time::SetTimeScale(0);
    // Real time reaches 0.15 + 0.06 + 0.06 = 0.27 s with these two steps, past the 0.25 s clip,
    // although game time stands still.
    runtime_.Step(0.06);
    runtime_.Step(0.06);
    EXPECT_FALSE(normal.isPlaying()) << "sound runs on real time, not game time";
}

TEST_F(NullSourceTest, LoopsPausesAndStopsBehaveAsOnADevice) {
    AudioSource& looping = MakeSource(0.1);
    looping.SetLoop(true);
    looping.Play();
    AudioSource& paused = MakeSource(0.1);
    paused.Play();
    runtime_.Step(0.05);
    paused.Pause();
    // 0.5 s more is five passes for the loop and would have finished the paused clip many times
    // over.
    for (int i = 0; i < 10; ++i) runtime_.Step(0.05);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(paused.isPlaying());
    paused.UnPause();
    runtime_.Step(0.04);
    EXPECT_TRUE(paused.isPlaying()) << "paused at 0.05 s of 0.1 s, 0.04 s later it plays on";
    // 0.05 + 0.04 + 0.02 = 0.11 s, past the end of the clip.
    runtime_.Step(0.02);
    EXPECT_FALSE(paused.isPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
}

}  // namespace
}  // namespace engine
