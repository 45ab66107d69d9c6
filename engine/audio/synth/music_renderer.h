#pragma once
// Renders a music definition into one loop of mono samples at kSynthSampleRate: the patterns
// of its order played in turn, each note of each track one voice per instrument layer. Notes
// ringing past the loop's end continue at its start, so the loop plays seamlessly when
// repeated. Deterministic like the rest of the synthesiser.

#include <vector>

#include "engine/audio/synth/sound_definition.h"

namespace engine {

// Seconds of one pass through the order.
double MusicLength(const MusicDefinition& music);
std::vector<float> RenderMusic(const MusicDefinition& music);

}  // namespace engine
