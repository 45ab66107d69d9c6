/*
 * Renders layered sound definitions into samples. AddLayer plays one layer into a shared buffer:
 * for each block it works out pitch and cutoff, then for each sample it multiplies the oscillator
 * by the envelope, filters the result if asked and adds it to what is there. FinishMix must come
 * once, after the last AddLayer, because it filters the sum and scales it by its loudest sample.
 * RenderEffect shows the whole sequence on a zeroed buffer.
 */
#include "engine/audio/synth/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kSampleRate = kSynthSampleRate;
constexpr size_t kControlBlock = 32;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kVibratoFadeIn = 0.1f;  // seconds
constexpr float kEffectTail = 0.01f;    // seconds of room for the filters to ring out

// xorshift32, seeded so that neighbouring seeds give unrelated sequences.
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // Shifts and exclusive-ors of 0 give 0, so a zero state would never leave it.
        if (state_ == 0) state_ = 1;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly; dividing by 2^23 and taking 1 away gives values
        // from -1 up to, but not including, 1.
        return float(state_ >> 8) / float(1 << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

// Removes the step of a naive waveform at a discontinuity (phase t, step size dt, in cycles).
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 to 0, and just before it from 0 to 1. At t =
    // 0 a rising square gets 1 - 1 = 0, the middle of its step.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    Oscillator(Waveform wave, float duty, uint32_t seed) : wave_(wave), duty_(duty), noise_(seed) {}

    // One sample, then advances by dt cycles.
    float Next(double dt) {
        double p = phase_;
        double v = 0;
        switch (wave_) {
            case Waveform::Square: {
                // The phase since the falling edge, wrapped into one cycle: with a duty of 0.25, p
                // = 0.3 gives 0.05 and p = 0.1 gives 0.85.
                double sinceFall = p < duty_ ? p + 1 - duty_ : p - duty_;
                v = p < duty_ ? 1 : -1;
                v += PolyBlep(p, dt) - PolyBlep(sinceFall, dt);
                // The mean of a pulse is 2 * duty - 1, or -0.5 at a duty of 0.25, so its levels
                // become 1.5 and -0.5.
                v -= 2 * duty_ - 1;  // a narrow pulse sits off-centre; envelopes would thump
                break;
            }
            case Waveform::Saw: v = 2 * p - 1 - PolyBlep(p, dt); break;
            case Waveform::Triangle: v = 4 * std::abs(p - 0.5) - 1; break;
            case Waveform::Sine: v = std::sin(kTwoPi * p); break;
            case Waveform::Noise: v = noiseValue_; break;
        }
        phase_ += dt;
        // Noise holds its value until the phase wraps and is 0 before the first wrap. The floor
        // also copes with steps longer than a cycle.
        if (phase_ >= 1) {
            phase_ -= std::floor(phase_);
            if (wave_ == Waveform::Noise) noiseValue_ = noise_.Next();
        }
        return float(v);
    }

private:
    Waveform wave_;
    double duty_;
    double phase_ = 0;
    NoiseGenerator noise_;
    float noiseValue_ = 0;
};

// Transposed direct form II biquad, used as a low-pass.
class Biquad {
public:
    // Changes the coefficients but keeps z1_ and z2_, so a sweep can retune the filter between
    // blocks without restarting it. The clamp stays below half the sample rate, where the design
    // would break down.
    void SetLowPass(double cutoff, double q) {
        cutoff = std::clamp(cutoff, 20.0, 0.45 * kSampleRate);
        double w = kTwoPi * cutoff / kSampleRate;
        double alpha = std::sin(w) / (2 * q), cosw = std::cos(w);
        double a0 = 1 + alpha;
        b0_ = (1 - cosw) / 2 / a0;
        b1_ = (1 - cosw) / a0;
        b2_ = b0_;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return float(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Fourth-order Butterworth: two biquads with the Butterworth Qs.
class ToneFilter {
public:
    ToneFilter() {
        first_.SetLowPass(kToneCutoff, 0.5412);
        second_.SetLowPass(kToneCutoff, 1.3066);
    }
    float Process(float x) { return second_.Process(first_.Process(x)); }

private:
    Biquad first_, second_;
};

// The release starts from the level reached at the gate, even in mid-attack. With attack 0.1, gate
// 0.05 and release 0.2 it starts at 0.5, and at t = 0.15 it is 0.5 * 0.25 = 0.125.
float EnvelopeLevel(const Envelope& e, float t, float gate) {
    auto open = [&e](float u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            float x = 1 - u / e.decay;
            return e.sustain + (1 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < gate) return open(t);
    float x = e.release > 0 ? 1 - (t - gate) / e.release : 0;
    return x > 0 ? open(gate) * x * x : 0;
}

// Slide, arpeggio and vibrato add up in semitones, so their frequency ratios multiply.
float PitchOffset(const SynthLayer& layer, float t) {
    float semitones = 0;
    const PitchSlide& slide = layer.slide;
    if (slide.semitones != 0 && t > slide.delay)
        semitones += slide.semitones * std::min(1.0f, (t - slide.delay) / slide.time);
    const Arpeggio& arp = layer.arpeggio;
    if (!arp.semitones.empty()) {
        size_t i = size_t(t / arp.step), n = arp.semitones.size();
        // For offsets 0, 4, 7 and a step of 0.05, t = 0.17 gives index 3: repeating starts again
        // at 0, otherwise the last offset, 7, is held.
        semitones += arp.semitones[arp.repeat ? i % n : std::min(i, n - 1)];
    }
    const Vibrato& vib = layer.vibrato;
    if (vib.depth != 0 && t > vib.delay) {
        float since = t - vib.delay;
        semitones += vib.depth * std::min(1.0f, since / kVibratoFadeIn) * float(std::sin(kTwoPi * vib.rate * since));
    }
    return semitones;
}

float CutoffAt(const LowPass& lp, float t, float length) {
    if (lp.to <= 0 || length <= 0) return lp.cutoff;
    // Moves by equal ratios in equal times: from 4000 to 1000 Hz the halfway point is 2000, not
    // 2500.
    return lp.cutoff * std::pow(lp.to / lp.cutoff, std::min(1.0f, t / length));
}

}  // namespace

float FixedGate(const SynthLayer& layer) {
    return layer.envelope.attack + layer.envelope.decay + layer.envelope.hold;
}

float LayerEnd(const SynthLayer& layer, float gate) { return layer.delay + gate + layer.envelope.release; }

float EffectLength(const EffectDefinition& effect) {
    float end = 0;
    for (const SynthLayer& layer : effect.layers) end = std::max(end, LayerEnd(layer, FixedGate(layer)));
    return end;
}

void AddLayer(const SynthLayer& layer, LayerNote note, std::span<float> out, size_t offset, bool wrap) {
    // An empty buffer would make the wrap below divide by zero.
    if (out.empty()) return;
    const float length = note.gate + layer.envelope.release;
    const size_t start = offset + size_t(std::lround(layer.delay * kSampleRate));
    const size_t count = size_t(std::ceil(length * kSampleRate));
    const float frequency = note.frequency * std::exp2(layer.transpose / 12.0f);
    Oscillator oscillator(layer.wave, layer.duty, note.seed);
    Biquad filter;
    const bool filtered = layer.lowpass.cutoff > 0;
    for (size_t block = 0; block < count; block += kControlBlock) {
        const float t = float(block / kSampleRate);
        const double dt = frequency * std::exp2(PitchOffset(layer, t) / 12.0f) / kSampleRate;
        if (filtered) filter.SetLowPass(CutoffAt(layer.lowpass, t, length), layer.lowpass.resonance);
        const size_t end = std::min(block + kControlBlock, count);
        for (size_t i = block; i < end; ++i) {
            float v = oscillator.Next(dt) * EnvelopeLevel(layer.envelope, float(i / kSampleRate), note.gate);
            if (filtered) v = filter.Process(v);
            size_t at = start + i;
            if (at >= out.size()) {
                // Without wrap the remaining samples lie even further out, so nothing is left to
                // add. With it, a note longer than the loop goes round and adds to itself.
                if (!wrap) return;
                at %= out.size();
            }
            out[at] += v * layer.gain;
        }
    }
}

void FinishMix(std::span<float> mix, float peak, bool loop) {
    ToneFilter tone;
    if (loop) {
        // The samples before the loop's start are its end: let the filter hear them first.
        size_t warm = std::min<size_t>(mix.size(), 4096);
        // Must run before the samples are overwritten below; the output is thrown away and only
        // the filter's state is kept.
        for (size_t i = mix.size() - warm; i < mix.size(); ++i) tone.Process(mix[i]);
    }
    float loudest = 0;
    for (float& s : mix) {
        s = tone.Process(s);
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent mix has no peak to scale to, and dividing by it would fail.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : mix) s *= scale;
}

std::vector<float> RenderEffect(const EffectDefinition& effect) {
    // Silence follows the last layer, giving the tone filter in FinishMix room to fade out.
    std::vector<float> mix(size_t(std::ceil((EffectLength(effect) + kEffectTail) * kSampleRate)));
    for (const SynthLayer& layer : effect.layers)
        AddLayer(layer, {layer.frequency, FixedGate(layer), layer.seed}, mix, 0, false);
    FinishMix(mix, effect.peak, false);
    return mix;
}

}  // namespace engine
