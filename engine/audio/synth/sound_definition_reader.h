#pragma once
// Reads sound definitions from JSON text, refusing anything it does not fully understand: a
// missing or unknown member, a value of the wrong kind or outside its range, a note it cannot
// read, an effect longer than a second. The error names the file, the JSON path (a JSON Pointer
// such as /layers/0/envelope/attack) and what was expected.
//
// A sound effect (assets/sounds/effects/*.json):
//   { "name": "Hit", "description": "...", "peak": 0.7,
//     "layers": [ { "wave": "square", "duty": 0.25, "frequency": "C5" or 523.25,
//                   "transpose": 0, "delay": 0, "gain": 1, "seed": 1,
//                   "envelope": { "attack", "decay", "sustain", "hold", "release" },
//                   "slide":    { "semitones", "time", "delay" },
//                   "arpeggio": { "semitones": [0, 4, 7], "step", "repeat" },
//                   "vibrato":  { "depth", "rate", "delay" },
//                   "lowpass":  { "cutoff", "to", "resonance" } } ] }
// Waves: square, triangle, saw, sine, noise ("duty" is for square only). Every member but
// "name", "layers", "wave" and an effect layer's "frequency" is optional; defaults and meanings
// are in sound_definition.h.
//
// A music track (assets/sounds/music/*.json):
//   { "name": "...", "tempo": 112, "stepsPerBeat": 4, "patternSteps": 32, "peak": 0.5,
//     "instruments": { "bass": { "oneShot": false, "layers": [ ...layers... ] }, ... },
//     "patterns": { "verse": { "bass": "A2 . . . | C3 . - - | ...", ... }, ... },
//     "order": [ "verse", "verse", ... ] }
// A pattern maps instruments to step strings, one token per step ("|" separates bars for the
// eye): a note (A4, C#5, Eb3) starts a note; "x" strikes the instrument at its layers' own
// frequencies; "." holds the previous note for another step; "-" is a rest. A note ends at the
// next token that is not ".", or at the pattern's end. Every track of a pattern has exactly
// patternSteps tokens.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/synth/sound_definition.h"

namespace engine {

class SoundDefinitionError : public std::runtime_error {
public:
    SoundDefinitionError(std::string file, std::string path, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }  // JSON Pointer; "" for the whole file
    const std::string& problem() const { return problem_; }

private:
    std::string file_, path_, problem_;
};

// "file" only names the text in errors.
EffectDefinition ReadEffectDefinition(std::string_view text, const std::string& file);
MusicDefinition ReadMusicDefinition(std::string_view text, const std::string& file);

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when it is not one.
float NoteFrequency(std::string_view note);

}  // namespace engine
