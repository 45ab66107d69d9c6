#pragma once
// The records a synthesised sound is made from, as read from assets/sounds/ (format and limits
// in sound_definition_reader.h). A sound effect is a stack of layers played together; a music
// track is a pattern sequencer whose instruments are stacks of the same layers. A layer is one
// retro-style voice: an oscillator with pitch movement, an ADSR envelope and a low-pass filter.
// Zero or empty means "not used" for every optional part.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSynthSampleRate = 44100;
inline constexpr float kEffectMaxSeconds = 1.0f;

enum class Waveform { Square, Triangle, Saw, Sine, Noise };

// Linear attack, then curved decay and release (they fall quickly and settle, as plucked and
// struck things do). The gate (key held) lasts attack + decay + hold for an effect or a
// one-shot instrument, the note's length otherwise; release follows the gate.
struct Envelope {
    float attack = 0.005f;  // = 0.005  seconds from silence to full level
    float decay = 0.05f;    // = 0.05  seconds from full level down to sustain
    float sustain = 0.5f;   // = 0.5  level held while the gate is open, 0..1
    float hold = 0;         // = 0  seconds at the sustain level (effects and one-shots)
    float release = 0.05f;  // = 0.05  seconds from the gate's end to silence
};

// Glides the pitch by a number of semitones (an exponential slide in Hz).
struct PitchSlide {
    float semitones = 0;  // = 0  no slide
    float time = 0.1f;    // = 0.1  seconds the glide takes
    float delay = 0;      // = 0  seconds before it starts
};

// Steps through pitch offsets, the classic chiptune chord.
struct Arpeggio {
    std::vector<float> semitones{};  // = {}  no arpeggio; offsets in order
    float step = 0.05f;            // = 0.05  seconds per offset
    bool repeat = false;           // = false  stay on the last offset; true cycles
};

struct Vibrato {
    float depth = 0;    // = 0  no vibrato; semitones either way
    float rate = 6;     // = 6  cycles per second
    float delay = 0;    // = 0  seconds before it fades in
};

// A resonant two-pole low-pass; the cutoff may sweep exponentially over the layer's length.
struct LowPass {
    float cutoff = 0;          // = 0  no filter; Hz
    float to = 0;              // = 0  no sweep; Hz at the end of the layer
    float resonance = 0.707f;  // = 0.707  Q; higher rings at the cutoff
};

struct SynthLayer {
    Waveform wave = Waveform::Square;
    float duty = 0.5f;      // = 0.5  share of the cycle a square wave is high
    float frequency = 0;    // = 0  the note's pitch (instruments); Hz, for noise the rate of new values
    float transpose = 0;    // = 0  semitones added to the note or frequency
    float delay = 0;        // = 0  seconds after the sound's start
    float gain = 1;         // = 1  level in the mix
    uint32_t seed = 1;      // = 1  noise sequence
    Envelope envelope;
    PitchSlide slide;
    Arpeggio arpeggio;
    Vibrato vibrato;
    LowPass lowpass;
};

struct EffectDefinition {
    std::string name{};
    std::string description{};
    float peak = 0.8f;  // = 0.8  the rendered sound is scaled so its loudest sample is this
    std::vector<SynthLayer> layers{};
};

struct Instrument {
    std::string name{};
    bool oneShot = false;  // = false  notes last their written length; true: the envelope's own
    std::vector<SynthLayer> layers{};
};

struct NoteEvent {
    int step = 0;         // steps from the pattern's start
    int length = 1;       // steps the gate stays open
    float frequency = 0;  // = 0  the instrument's own pitch (a hit); Hz otherwise
};

struct PatternTrack {
    size_t instrument = 0;  // index into MusicDefinition::instruments
    std::vector<NoteEvent> notes{};
};

struct Pattern {
    std::string name{};
    std::vector<PatternTrack> tracks{};
};

struct MusicDefinition {
    std::string name{};
    std::string description{};
    float tempo = 120;      // = 120  beats per minute
    int stepsPerBeat = 4;   // = 4  sixteenth notes
    int patternSteps = 32;  // = 32  two bars of sixteenths
    float peak = 0.5f;      // = 0.5  loudest sample of the loop
    std::vector<Instrument> instruments{};
    std::vector<Pattern> patterns{};
    std::vector<size_t> order{};  // indices into patterns, played in turn and looped

    double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
};

}  // namespace engine
