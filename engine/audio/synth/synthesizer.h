#pragma once
// The synthesiser: turns sound definitions into mono float samples at kSynthSampleRate.
//
// Each layer runs an oscillator (band-limited square and saw, so high notes do not alias into
// hiss), its pitch moved by slide, arpeggio and vibrato at a control rate of 32 samples, shaped
// by its envelope and filtered by its low-pass. The mix then goes through a fixed tone filter
// (fourth-order low-pass at kToneCutoff) that keeps every sound soft above 8 kHz, and is scaled
// to its peak. Rendering depends on nothing but the definition: the same definition gives the
// same samples, bit for bit, on every call (noise has its own seeded generator).

#include <span>
#include <vector>

#include "engine/audio/synth/sound_definition.h"

namespace engine {

inline constexpr float kToneCutoff = 6500.0f;

struct LayerNote {
    float frequency = 0;  // Hz before the layer's transpose
    float gate = 0;       // seconds the key is held, from the layer's start
    uint32_t seed = 1;    // noise sequence
};

// How long an effect layer (or a one-shot instrument's) holds its gate: attack + decay + hold.
float FixedGate(const SynthLayer& layer);
// Seconds from the sound's start to the layer's silence: delay + gate + release.
float LayerEnd(const SynthLayer& layer, float gate);
float EffectLength(const EffectDefinition& effect);

// Adds one note of a layer into "out", the layer's delay counted from "offset". With "wrap",
// whatever runs past the end continues at the start, as a loop needs; else it is cut off.
void AddLayer(const SynthLayer& layer, LayerNote note, std::span<float> out, size_t offset, bool wrap);

// The tone filter, then scaling so the loudest sample is "peak". A loop is filtered as if it
// had already been playing, so its seam stays seamless.
void FinishMix(std::span<float> mix, float peak, bool loop);

std::vector<float> RenderEffect(const EffectDefinition& effect);

}  // namespace engine
