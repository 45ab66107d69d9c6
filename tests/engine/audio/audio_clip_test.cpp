/*
 * Checks how clips are built from raw samples: conversion to 16-bit PCM, counting of frames, ids,
 * and refusal of malformed input by exception. Clips stand alone here, so the tests need no
 * runtime or device.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(AudioClipTest, FloatSamplesBecomeClampedPcmAndFramesCountPerChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> stereo = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, nan, -0.25f};
    auto clip = AudioClip::FromFloat("stereo", stereo, 2, 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 4u);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 22050);
    // Full scale is 32767 on both sides, so -1 gives -32767 rather than -32768. Values round to
    // the nearest step: 0.5 * 32767 = 16383.5 becomes 16384, and -0.25 gives -8191.75, hence
    // -8192.
    std::vector<int16_t> expected = {0, 32767, -32767, 16384, 32767, -32767, 0, -8192};
    EXPECT_EQ(std::vector<int16_t>(clip->pcm().begin(), clip->pcm().end()), expected)
        << "out-of-range values clamp, NaN becomes silence";
}

TEST(AudioClipTest, EveryClipHasItsOwnId) {
    std::vector<int16_t> pcm(100, 0);
    auto a = AudioClip::FromInt16("a", pcm, 1, 44100);
    auto b = AudioClip::FromInt16("a", pcm, 1, 44100);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(a->samples(), 100u);
}

TEST(AudioClipTest, MalformedPcmIsRefusedWithTheClipsName) {
    struct Case {
        size_t values;
        int channels;
        int rate;
        const char* problem;
    };
    // Each row breaks one rule, so the text looked for can be pinned to it: 101 values over two
    // channels, for instance, leave half a frame.
    const Case cases[] = {
        {100, 3, 44100, "channels must be 1 or 2"},
        {100, 0, 44100, "channels must be 1 or 2"},
        {100, 1, 4000, "sample rate"},
        {100, 1, 400000, "sample rate"},
        {0, 1, 44100, "no samples"},
        {101, 2, 44100, "whole frames"},
    };
    for (const Case& c : cases) {
        std::vector<float> pcm(c.values, 0.0f);
        try {
            AudioClip::FromFloat("Broken", pcm, c.channels, c.rate);
            // Reached when nothing was thrown; being non-fatal, it lets the remaining rows run.
            ADD_FAILURE() << "accepted " << c.problem;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
