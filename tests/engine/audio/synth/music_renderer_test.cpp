/*
 * Renders tiny songs, written as JSON text, and measures the samples for timing, pitch, loop wrap
 * and repeatability. Text goes through the definition reader to RenderMusic, which returns one
 * pass of the loop; sample offsets divided by the rate then give times to compare with the step
 * grid.
 */
#include "engine/audio/synth/music_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/sound_definition_reader.h"
#include "tests/engine/audio/audio_analysis.h"

namespace engine {
namespace {

constexpr int kRate = kSynthSampleRate;

// 120 beats per minute in sixteenths: a step is 0.125 s, a four-step pattern half a second.
MusicDefinition Song(const std::string& patterns, const std::string& order) {
    // The arguments are pasted in as raw JSON, so patterns must be an object and order an array.
    // click is a one-shot of about 25 ms, while organ holds its level until the gate closes and
    // then releases over 0.2 s.
    return ReadMusicDefinition(R"({ "name": "Song", "tempo": 120, "stepsPerBeat": 4, "patternSteps": 4,
        "instruments": {
          "click": { "oneShot": true, "layers": [ { "wave": "sine", "frequency": 1000,
                     "envelope": { "attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.005 } } ] },
          "organ": { "layers": [ { "wave": "sine",
                     "envelope": { "attack": 0.005, "decay": 0, "sustain": 1, "release": 0.2 } } ] } },
        "patterns": )" + patterns + R"(, "order": )" + order + "}",
                               "song.json");
}

// Returns the start index of each sound. A sine dips under 0.01 at its zero crossings, so one
// quiet sample ends nothing; the 441 samples before it must be quiet as well. Hits with a shorter
// gap between them count as one.
std::vector<size_t> Onsets(const std::vector<float>& s) {
    std::vector<size_t> onsets;
    bool sounding = false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool loud = std::abs(s[i]) > 0.01f;
        if (loud && !sounding) onsets.push_back(i);
        // A gap of silence over 10 ms ends a sound.
        if (loud) sounding = true;
        else if (sounding && i >= 441 && test::Peak(std::span(s).subspan(i - 441, 441)) <= 0.01f) sounding = false;
    }
    return onsets;
}

TEST(MusicRendererTest, HitsLandOnTheirStepsInTheOrdersPatterns) {
    MusicDefinition song = Song(R"({ "one": { "click": "x - - -" }, "two": { "click": "- x - x" } })",
                                R"(["one", "two", "one"])");
    // 3 patterns of 4 steps at 0.125 s.
    EXPECT_DOUBLE_EQ(MusicLength(song), 1.5);
    std::vector<float> s = RenderMusic(song);
    ASSERT_EQ(s.size(), size_t(1.5 * kRate));
    std::vector<size_t> onsets = Onsets(s);
    ASSERT_EQ(onsets.size(), 4u);
    const double expected[] = {0.0, 0.625, 0.875, 1.0};  // steps 0, 5, 7 and 8
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(double(onsets[i]) / kRate, expected[i], 0.002) << i;
}

TEST(MusicRendererTest, NotesPlayTheirPitchForTheirWrittenLength) {
    // The dots hold A4 for three steps, 0 to 0.375 s; C5 takes the last, up to 0.5 s.
    MusicDefinition song = Song(R"({ "p": { "organ": "A4 . . C5" } })", R"(["p", "p"])");
    std::vector<float> s = RenderMusic(song);
    // Gives a window in seconds as a view into s, not a copy.
    auto at = [&s](double from, double to) { return std::span(s).subspan(size_t(from * kRate), size_t((to - from) * kRate)); };
    // (The first 0.2 s also carry the loop's last C5 ringing out.)
    EXPECT_NEAR(test::ZeroCrossingFrequency(at(0.21, 0.36), kRate), 440, 2) << "held over three steps";
    EXPECT_NEAR(test::ZeroCrossingFrequency(at(0.40, 0.49), kRate), 523.25, 10);
    // A4's gate closes at 0.375 s; its release overlaps C5 but no longer dominates it.
    EXPECT_GT(test::ToneAmplitude(at(0.42, 0.49), 523.25, kRate), 2 * test::ToneAmplitude(at(0.42, 0.49), 440, kRate));
}

TEST(MusicRendererTest, ARingingNoteWrapsAroundTheLoopsEnd) {
    // The last step's note releases over 0.2 s past the end: that tail opens the loop.
    MusicDefinition song = Song(R"({ "p": { "organ": "- - - A4" } })", R"(["p"])");
    std::vector<float> s = RenderMusic(song);
    // Step 0 is a rest, so sound here can come only from the wrapped tail.
    EXPECT_GT(test::Peak(std::span(s).first(size_t(0.05 * kRate))), 0.05f);
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05f) << "the seam is continuous";
}

TEST(MusicRendererTest, RenderingIsDeterministic) {
    MusicDefinition song = ReadMusicDefinition(R"({ "name": "Drums", "patternSteps": 4,
        "instruments": { "hat": { "oneShot": true, "layers": [ { "wave": "noise", "frequency": 9000,
          "envelope": { "attack": 0.001, "decay": 0.03, "sustain": 0, "release": 0.01 } } ] } },
        "patterns": { "p": { "hat": "x x x x" } }, "order": ["p", "p"] })",
                                               "drums.json");
    std::vector<float> s = RenderMusic(song);
    EXPECT_EQ(RenderMusic(song), s);
    // The noise must repeat between renders yet differ between hits, so the hits on steps 1 and 2
    // of one render are compared over their 0.03 s decay.
    const size_t step = size_t(song.stepSeconds() * kRate), hit = size_t(0.03 * kRate);
    EXPECT_NE(std::vector<float>(s.begin() + long(step), s.begin() + long(step + hit)),
              std::vector<float>(s.begin() + long(2 * step), s.begin() + long(2 * step + hit)))
        << "each hit has its own noise";
}

}  // namespace
}  // namespace engine
