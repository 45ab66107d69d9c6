/*
 * Turns a pattern sequencer's notes into one buffer: RenderMusic walks the order, then tracks,
 * notes and layers, handing each layer to AddLayer with the shared mix, and calls FinishMix once
 * all are in. The buffer's size and the note offsets both come from SampleAtStep, so they agree.
 */
#include "engine/audio/synth/music_renderer.h"

#include <cmath>

#include "engine/audio/synth/synthesizer.h"

namespace engine {
namespace {

// Rounds from the absolute step, so rounding errors do not add up. At 130 beats per minute and 4
// steps per beat a step is 5088.46 samples: step 1 starts at 5088, but step 100 at 508846, not
// 508800.
size_t SampleAtStep(const MusicDefinition& music, size_t step) {
    return size_t(std::llround(double(step) * music.stepSeconds() * kSynthSampleRate));
}

}  // namespace

double MusicLength(const MusicDefinition& music) {
    return double(music.order.size() * size_t(music.patternSteps)) * music.stepSeconds();
}

std::vector<float> RenderMusic(const MusicDefinition& music) {
    const size_t stepsPerPattern = size_t(music.patternSteps);
    std::vector<float> mix(SampleAtStep(music, music.order.size() * stepsPerPattern));
    uint32_t event = 0;  // every hit gets its own noise, as a drummer never strikes twice alike
    for (size_t pass = 0; pass < music.order.size(); ++pass) {
        for (const PatternTrack& track : music.patterns[music.order[pass]].tracks) {
            const Instrument& instrument = music.instruments[track.instrument];
            for (const NoteEvent& note : track.notes) {
                const size_t offset = SampleAtStep(music, pass * stepsPerPattern + size_t(note.step));
                const float written = float(note.length * music.stepSeconds());
                ++event;
                for (const SynthLayer& layer : instrument.layers) {
                    LayerNote voice{.frequency = note.frequency > 0 ? note.frequency : layer.frequency,
                                    .gate = instrument.oneShot ? FixedGate(layer) : written,
                                    .seed = layer.seed + event * 7919u};
                    AddLayer(layer, voice, mix, offset, true);
                }
            }
        }
    }
    FinishMix(mix, music.peak, true);
    return mix;
}

}  // namespace engine
