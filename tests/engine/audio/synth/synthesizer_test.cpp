/*
 * Renders short effects and measures the samples instead of comparing them with stored audio: tone
 * amplitudes, zero-crossing frequency, energy above a limit, peak and RMS. A typical test builds a
 * layer with Steady, changes the one setting it is about, renders it and cuts out a stretch of
 * time with Window. Since a render is scaled to the requested peak, levels are compared as ratios
 * within one render and not as absolute values.
 */
#include "engine/audio/synth/synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/audio/audio_analysis.h"

namespace engine {
namespace {

constexpr int kRate = kSynthSampleRate;

// One steady layer: full level from the first sample to "seconds", then a short release.
SynthLayer Steady(Waveform wave, float frequency, float seconds = 0.5f) {
    SynthLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    // With no decay and sustain at 1, the level stays flat through the hold. The layer lasts
    // seconds + 0.006 s in all, so the default of 0.5 s leaves room for windows that end at 0.45
    // or 0.5.
    layer.envelope = {.attack = 0.001f, .decay = 0, .sustain = 1, .hold = seconds, .release = 0.005f};
    return layer;
}

std::vector<float> Render(std::vector<SynthLayer> layers, float peak = 0.8f) {
    return RenderEffect(EffectDefinition{.name = "test", .peak = peak, .layers = std::move(layers)});
}

// Returns a view into s, so s must outlive it: keep the render in a variable before storing a
// window of it. Times are in seconds and are cut down to whole samples. The range has to lie
// inside the render, since subspan does not allow one that runs past the end.
std::span<const float> Window(const std::vector<float>& s, double from, double to) {
    return std::span(s).subspan(size_t(from * kRate), size_t((to - from) * kRate));
}

TEST(SynthesizerTest, TheSameDefinitionAlwaysGivesTheSameSamples) {
    // Noise, vibrato and a moving filter all carry state from sample to sample. Exact equality of
    // the two renders requires that each render starts that state afresh.
    SynthLayer noise = Steady(Waveform::Noise, 8000, 0.2f);
    SynthLayer tone = Steady(Waveform::Square, 440, 0.2f);
    tone.vibrato = {.depth = 0.5f, .rate = 7};
    tone.lowpass = {.cutoff = 3000, .to = 500};
    Random::InitState(1);
    std::vector<float> first = Render({noise, tone});
    Random::InitState(99);  // the engine's streams have nothing to do with it
    EXPECT_EQ(Render({noise, tone}), first);
    noise.seed = 2;
    EXPECT_NE(Render({noise, tone}), first) << "the seed picks the noise";
}

TEST(SynthesizerTest, WaveformsHaveTheirHarmonics) {
    // Harmonic amplitudes relative to the fundamental, as the textbook waves have them.
    struct Case {
        Waveform wave;
        float duty;
        double second, third;
    };
    // The nth harmonic of a pulse goes as |sin(n * pi * duty)| / n. At duty 0.25 the second is 0.5
    // / 0.707 = 0.707 of the fundamental and the third 1/3; at 0.5 the even ones vanish. A saw
    // falls as 1/n, and a triangle has odd harmonics only, falling as 1/n^2.
    const Case cases[] = {
        {Waveform::Square, 0.5f, 0.0, 1.0 / 3},
        {Waveform::Square, 0.25f, 0.707, 1.0 / 3},  // a quarter pulse keeps its even harmonics
        {Waveform::Saw, 0.5f, 0.5, 1.0 / 3},
        {Waveform::Triangle, 0.5f, 0.0, 1.0 / 9},
        {Waveform::Sine, 0.5f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SynthLayer layer = Steady(c.wave, 220);
        layer.duty = c.duty;
        std::vector<float> s = Render({layer});
        // 0.3 s holds 66 whole cycles of 220 Hz, and whole cycles of 440 and 660 Hz too, so the
        // tones do not leak into each other's measurement.
        auto steady = Window(s, 0.1, 0.4);
        double fundamental = test::ToneAmplitude(steady, 220, kRate);
        EXPECT_NEAR(test::ToneAmplitude(steady, 440, kRate) / fundamental, c.second, 0.03) << int(c.wave);
        EXPECT_NEAR(test::ToneAmplitude(steady, 660, kRate) / fundamental, c.third, 0.03) << int(c.wave);
        EXPECT_NEAR(test::ZeroCrossingFrequency(steady, kRate), 220, 1) << int(c.wave);
    }
}

TEST(SynthesizerTest, HighNotesStayClearOfAliasesAndOfTheTopOctaves) {
    // A naive 3520 Hz square folds its 11th harmonic back to 5380 Hz at a twelfth of the
    // fundamental (-22 dB); the band-limited one keeps that alias far lower.
    std::vector<float> s = Render({Steady(Waveform::Square, 3520)});
    auto steady = Window(s, 0.1, 0.4);
    double fundamental = test::ToneAmplitude(steady, 3520, kRate);
    // 5380 = 44100 - 11 * 3520 and is no multiple of 3520, so a tone found there is an alias and
    // not a harmonic. -40 dB is a hundredth of the fundamental's amplitude.
    EXPECT_LT(test::Decibels(test::ToneAmplitude(steady, 5380, kRate) / fundamental), -40);
    // The tone filter takes the harmonics above 8 kHz down with it.
    EXPECT_LT(test::EnergyShareAbove(steady, 8000, kRate), 0.01);
    std::vector<float> noise = Render({Steady(Waveform::Noise, float(kRate))});
    EXPECT_LT(test::EnergyShareAbove(noise, 8000, kRate), 0.05) << "even white noise is soft up there";
}

TEST(SynthesizerTest, PitchMovesBySlideArpeggioAndVibrato) {
    SynthLayer slide = Steady(Waveform::Sine, 440);
    // The glide runs from 0.1 s to 0.2 s, so the first window ends before it and the second starts
    // after it. Twelve semitones double 440 to 880 Hz.
    slide.slide = {.semitones = 12, .time = 0.1f, .delay = 0.1f};
    std::vector<float> s = Render({slide});
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.0, 0.1), kRate), 440, 2);
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.25, 0.45), kRate), 880, 2) << "an octave after the glide";

    SynthLayer arp = Steady(Waveform::Sine, 440);
    // The steps begin at 0, 0.1 and 0.2 s. The windows keep 10 ms away from the changes so that
    // each one measures a single pitch.
    arp.arpeggio = {.semitones = {0, 7, 12}, .step = 0.1f};
    s = Render({arp});
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.01, 0.09), kRate), 440, 3);
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.11, 0.19), kRate), 440 * std::exp2(7 / 12.0), 3);
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.3, 0.45), kRate), 880, 3) << "stays on the last step";
    // A cycle of three steps lasts 0.3 s, so from 0.3 to 0.4 s the first step sounds again at 440
    // Hz, where the run without repeat stays at 880.
    arp.arpeggio.repeat = true;
    s = Render({arp});
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.31, 0.39), kRate), 440, 3) << "cycles when repeating";

    SynthLayer vibrato = Steady(Waveform::Sine, 440);
    // At 5 Hz a cycle lasts 0.2 s: the pitch is above the note from 0.2 to 0.3 s and below it from
    // 0.3 to 0.4 s. Half a sine averages 2/pi = 0.64 of its depth, hence 0.64 semitones, or about
    // 457 and 424 Hz.
    vibrato.vibrato = {.depth = 1, .rate = 5};
    s = Render({vibrato});
    // Half a vibrato cycle up, half down: a semitone either side of the note.
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.2, 0.3), kRate), 440 * std::exp2(0.64 / 12), 4);
    EXPECT_NEAR(test::ZeroCrossingFrequency(Window(s, 0.3, 0.4), kRate), 440 * std::exp2(-0.64 / 12), 4);
}

TEST(SynthesizerTest, EnvelopeShapesLevelAndLength) {
    SynthLayer layer = Steady(Waveform::Sine, 440);
    // With the delay of 0.05 s, the attack ends at 0.15, the decay at 0.25, the hold at 0.45 and
    // the release at 0.55 s.
    layer.envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .hold = 0.2f, .release = 0.1f};
    layer.delay = 0.05f;
    std::vector<float> s = Render({layer}, 1.0f);
    EXPECT_EQ(test::Peak(Window(s, 0, 0.05)), 0.0f) << "silent through the delay";
    // Halfway up the attack is 0.1 s. The window around it is 3 ms wide, longer than one 2.3 ms
    // cycle of 440 Hz, so it contains a crest. RMS times the square root of 2 gives the amplitude
    // of the sine during the hold.
    double attackHalf = test::Peak(Window(s, 0.0985, 0.1015)), top = test::Peak(Window(s, 0.14, 0.16));
    double sustain = test::Rms(Window(s, 0.3, 0.45)) * std::sqrt(2.0);
    EXPECT_NEAR(attackHalf / top, 0.5, 0.05) << "linear attack";
    EXPECT_NEAR(sustain / top, 0.5, 0.03);
    EXPECT_NEAR(double(test::SoundingEnd(s)) / kRate, 0.55, 0.01) << "delay + attack + decay + hold + release";
    EXPECT_NEAR(EffectLength(EffectDefinition{.layers = {layer}}), 0.55f, 1e-6f);
    EXPECT_LT(std::abs(s.back()), 1e-4f) << "ends on silence, no click";
}

TEST(SynthesizerTest, LowPassTakesOutWhatIsAboveItsCutoff) {
    SynthLayer open = Steady(Waveform::Noise, float(kRate));
    SynthLayer filtered = open;
    filtered.lowpass = {.cutoff = 800};
    double openShare = test::EnergyShareAbove(Render({open}), 2000, kRate);
    double filteredShare = test::EnergyShareAbove(Render({filtered}), 2000, kRate);
    // Shows that the unfiltered noise has plenty to remove; without it, the filtered check could
    // pass on a dull source.
    EXPECT_GT(openShare, 0.5);
    EXPECT_LT(filteredShare, 0.05);

    SynthLayer sweep = open;
    // The cutoff starts above the 2000 Hz measuring line and ends below it.
    sweep.lowpass = {.cutoff = 6000, .to = 300};
    std::vector<float> s = Render({sweep});
    EXPECT_GT(test::EnergyShareAbove(Window(s, 0.0, 0.1), 2000, kRate),
              10 * test::EnergyShareAbove(Window(s, 0.4, 0.5), 2000, kRate))
        << "the sweep closes over the layer's length";
}

TEST(SynthesizerTest, TheMixIsScaledToItsPeak) {
    SynthLayer quiet = Steady(Waveform::Triangle, 300, 0.1f);
    // Gain sets the balance between layers, not the final level: one layer at 0.05 is raised to
    // the peak, and three with gains adding up to 2.05 are brought down to it.
    quiet.gain = 0.05f;
    EXPECT_FLOAT_EQ(test::Peak(Render({quiet}, 0.6f)), 0.6f);
    SynthLayer loud = quiet;
    loud.gain = 1;
    EXPECT_FLOAT_EQ(test::Peak(Render({quiet, loud, loud}, 0.6f)), 0.6f) << "layers that add up never clip";
}

}  // namespace
}  // namespace engine
