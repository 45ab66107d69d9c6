/*
 * Exercises the audio output through real sources and listeners: falling back to silence, the
 * limit of one device, closing and replacing it, and the need for a listener. A runtime comes
 * first, then a device tied to it. Null playback is moved on by stepping the runtime, while
 * Loopback playback is moved on by rendering frames, whose level shows whether sound came out.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_analysis.h"

namespace engine {
namespace {

// The sign flips after 50 samples, a 100-sample period or 441 Hz. Samples are all 0.5 in size, so
// the RMS is 0.5, well over the 0.1 the tests ask for, and sound starts with the first sample.
std::shared_ptr<const AudioClip> Square(double seconds) {
    std::vector<float> pcm(size_t(seconds * 44100));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 0.5f : -0.5f;
    return AudioClip::FromFloat("square", pcm, 1, 44100);
}

// Where there is no sound card the libraries underneath would print their own errors first.
TEST(AudioDeviceTest, OpeningTheDefaultOutputPrintsAtMostOurOneWarning) {
    Runtime runtime;
    testing::internal::CaptureStderr();
    {
        // The inner scope closes the device before the capture ends, so output from closing counts
        // too.
        AudioDevice device(runtime, {.backend = AudioBackendKind::Device});
    }
    std::string printed = testing::internal::GetCapturedStderr();
    if (!printed.empty())
        EXPECT_EQ(printed, "[warning] AudioDevice: no sound output could be opened; sound plays silently\n");
}

TEST(AudioDeviceTest, AnOutputThatCannotBeOpenedFallsBackToSilenceWithAWarning) {
    Runtime runtime;
    // Capturing must begin before the device exists, because the warning comes from its
    // constructor.
    LogCapture log;
    AudioDevice device(runtime, {.backend = AudioBackendKind::Device, .deviceName = "Halcyon test: no such output"});
    EXPECT_EQ(device.backendKind(), AudioBackendKind::Null);
    EXPECT_TRUE(log.Contains("\"Halcyon test: no such output\" could not be opened; sound plays silently",
                             LogLevel::Warning));
    // Everything still works, silently.
    GameObject::Create("Listener").AddComponent<AudioListener>();
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(Square(0.1));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 0.11 s outlasts the 0.1 s clip, so the silent source must have run to its end.
    runtime.Step(0.11);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THROW(device.RenderLoopback(16), std::logic_error);
}

TEST(AudioDeviceTest, OneDeviceAtATime) {
    Runtime runtime;
    AudioDevice device(runtime, {.backend = AudioBackendKind::Null});
    EXPECT_EQ(AudioDevice::current(), &device);
    EXPECT_THROW(AudioDevice(runtime, {.backend = AudioBackendKind::Null}), std::logic_error);
    EXPECT_EQ(AudioDevice::current(), &device) << "the refused one leaves the first in place";
}

TEST(AudioDeviceTest, SourcesOfAClosedDeviceStopAndPlayOnTheNextOne) {
    Runtime runtime;
    GameObject::Create("Listener").AddComponent<AudioListener>();
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(Square(1.0));
    // Held by pointer so it can be closed while the source lives on.
    auto first = std::make_unique<AudioDevice>(runtime, AudioDeviceConfig{.backend = AudioBackendKind::Null});
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    first.reset();
    EXPECT_FALSE(source.isPlaying());

    AudioDevice second(runtime, {.backend = AudioBackendKind::Loopback});
    EXPECT_FALSE(source.isPlaying()) << "a voice of the closed device means nothing to the new one";
    EXPECT_EQ(test::SoundingEnd(second.RenderLoopback(4410)), 0u);
    source.Play();
    EXPECT_GT(test::Rms(second.RenderLoopback(4410)), 0.1);
}

TEST(AudioDeviceTest, NothingIsHeardWithoutAnEnabledListener) {
    Runtime runtime;
    AudioDevice device(runtime, {.backend = AudioBackendKind::Loopback});
    LogCapture log;
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(Square(1.0));
    source.Play();
    // Playing twice gives the warning a second chance to appear; the count below must stay at 1.
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "it plays, nobody hears";
    EXPECT_EQ(test::Peak(device.RenderLoopback(4410)), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once per device";
    EXPECT_TRUE(log.Contains("no AudioListener is enabled", LogLevel::Warning));

    AudioListener& listener = GameObject::Create("Ears").AddComponent<AudioListener>();
    device.RenderLoopback(441);  // the listener's gain eases in
    EXPECT_GT(test::Rms(device.RenderLoopback(4410)), 0.1);
    listener.SetEnabled(false);
    // These frames let the gain fall away before the peak has to be exactly 0.
    device.RenderLoopback(441);
    EXPECT_EQ(test::Peak(device.RenderLoopback(4410)), 0.0f);
}

}  // namespace
}  // namespace engine
