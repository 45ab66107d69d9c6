/*
 * Feeds JSON texts to the effect and music readers, then checks either the fields of the
 * definition they return or the error they throw. Failing documents sit in tables: a loop reads
 * each row, and the caught SoundDefinitionError must match on file and path exactly and on problem
 * by substring, so a row may quote just part of the message. Paths are slash-separated member
 * names and zero-based array indices, with "" for the document itself. Two small builders wrap a
 * fragment in an otherwise complete document, which fixes where the fragment's errors are located.
 */
#include "engine/audio/synth/sound_definition_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// A valid effect with one member replaced, so each case shows one fault.
std::string EffectWithLayer(const std::string& layer) {
    // The good sine layer takes index 0, so the layer under test is at index 1 and its errors lie
    // at or under "/layers/1". The argument is pasted in as raw JSON after a comma, so it must be
    // one complete object; an empty string would leave a trailing comma and turn the case into a
    // parse error.
    return R"({ "name": "Zap", "layers": [ { "wave": "sine", "frequency": 440 }, )" + layer + " ] }";
}

// Passes only if read throws a SoundDefinitionError. A normal return reaches ADD_FAILURE, which
// records the failure without leaving the caller's loop, so the remaining rows still run; an
// exception of another type is not caught here. The file name is fixed in the checks, so read has
// to hand the same name to the reader.
void ExpectError(const std::function<void()>& read, const std::string& path, const std::string& problem) {
    try {
        read();
        ADD_FAILURE() << "accepted; expected " << path << ": " << problem;
    } catch (const SoundDefinitionError& e) {
        EXPECT_EQ(e.file(), "sounds/effects/zap.json");
        EXPECT_EQ(e.path(), path) << e.what();
        EXPECT_NE(e.problem().find(problem), std::string::npos) << e.what();
        // rfind with a start position of 0 can match at the very beginning only, so a result of 0
        // means what() starts with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("sounds/effects/zap.json: ", 0), 0u) << e.what();
    }
}

TEST(SoundDefinitionReaderTest, BadEffectsNameTheFilePathAndWhatWasExpected) {
    struct Case {
        std::string text, path, problem;
    };
    // Rows with two faults also fix which one is reported: an unknown member comes before the
    // missing "layers", and a bad name or peak before the empty layer list. In the first length
    // case, 0.9 hold + 0.2 release leaves 0.055 s of the 1.155 s for the parts left at their
    // defaults. In the second, 0.9 delay + 0.1 release already reaches the 1 s limit before the
    // other envelope parts are added.
    const Case cases[] = {
        {R"({ "name": "Zap", "layers": [ )", "", "parse error at line 1"},
        {R"([1, 2])", "", "expected an object, got [1,2]"},
        {R"({ "layers": [] })", "", "missing member \"name\""},
        {R"({ "name": "", "layers": [] })", "/name", "expected a non-empty text"},
        {R"({ "name": "Zap", "layers": [] })", "/layers", "expected 1 to 8 layers, got 0"},
        {R"({ "name": "Zap", "layer": [] })", "", "unknown member \"layer\"; expected one of name, description, peak"},
        {R"({ "name": "Zap", "peak": 1.5, "layers": [] })", "/peak", "expected a number from 0.05 to 1"},
        {EffectWithLayer(R"({ "wave": "squre", "frequency": 440 })"), "/layers/1/wave",
         "expected one of square, triangle, saw, sine, noise, got \"squre\""},
        {EffectWithLayer(R"({ "wave": "sine" })"), "/layers/1", "missing member \"frequency\""},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": "H4" })"), "/layers/1/frequency",
         "expected a note such as A4, C#5 or Eb3, or a number of Hz, got \"H4\""},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 15000 })"), "/layers/1/frequency",
         "expected a number from 20 to 12000 (Hz, or a note such as A4), got 15000"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "duty": 0.25 })"), "/layers/1/duty",
         "duty applies to square waves only"},
        {EffectWithLayer(R"({ "wave": "square", "frequency": 440, "duty": 1 })"), "/layers/1/duty",
         "expected a number from 0.05 to 0.95"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "seed": 3 })"), "/layers/1/seed",
         "seed applies to noise only"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "envelope": { "atack": 0.1 } })"),
         "/layers/1/envelope", "unknown member \"atack\"; expected one of attack, decay, sustain, hold, release"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "envelope": { "attack": "fast" } })"),
         "/layers/1/envelope/attack", "expected a number from 0.001 to 2 (seconds; a little attack"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "envelope": { "hold": 0.9, "release": 0.2 } })"),
         "/layers/1", "lasts until 1.155 s; a sound effect lasts at most 1 s"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "delay": 0.9, "envelope": { "release": 0.1 } })"),
         "/layers/1", "a sound effect lasts at most 1 s"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "slide": { "time": 0.1 } })"), "/layers/1/slide",
         "missing member \"semitones\""},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "arpeggio": { "semitones": [0, "up"] } })"),
         "/layers/1/arpeggio/semitones/1", "expected a number from -48 to 48 (semitones), got \"up\""},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "arpeggio": { "semitones": [0], "repeat": 1 } })"),
         "/layers/1/arpeggio/repeat", "expected true or false, got 1"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "vibrato": { "depth": 3 } })"),
         "/layers/1/vibrato/depth", "expected a number from 0 to 2 (semitones), got 3"},
        {EffectWithLayer(R"({ "wave": "sine", "frequency": 440, "lowpass": { "to": 500 } })"), "/layers/1/lowpass",
         "missing member \"cutoff\""},
    };
    for (const Case& c : cases)
        ExpectError([&c] { ReadEffectDefinition(c.text, "sounds/effects/zap.json"); }, c.path, c.problem);
}

// Members left out of the text are compared with default-constructed structs, not with literals. A
// default can then be changed in its struct without touching this test, while a reader that puts
// in a value of its own would fail it.
TEST(SoundDefinitionReaderTest, AnEffectReadsWithItsDefaults) {
    EffectDefinition effect = ReadEffectDefinition(R"({ "name": "Ping", "layers": [
        { "wave": "square", "frequency": "A4", "duty": 0.25, "arpeggio": { "semitones": [0, 12], "step": 0.1 } },
        { "wave": "noise", "frequency": 8000, "seed": 7, "lowpass": { "cutoff": 2000 } } ] })",
                                                   "ping.json");
    EXPECT_EQ(effect.name, "Ping");
    EXPECT_FLOAT_EQ(effect.peak, EffectDefinition{}.peak);
    // ASSERT rather than EXPECT, because the lines below index both layers and would read past the
    // end of a shorter vector.
    ASSERT_EQ(effect.layers.size(), 2u);
    EXPECT_FLOAT_EQ(effect.layers[0].frequency, 440);
    EXPECT_FLOAT_EQ(effect.layers[0].duty, 0.25f);
    EXPECT_EQ(effect.layers[0].arpeggio.semitones, (std::vector<float>{0, 12}));
    EXPECT_FLOAT_EQ(effect.layers[0].envelope.release, Envelope{}.release);
    EXPECT_EQ(effect.layers[1].wave, Waveform::Noise);
    EXPECT_EQ(effect.layers[1].seed, 7u);
    EXPECT_FLOAT_EQ(effect.layers[1].lowpass.resonance, LowPass{}.resonance);
}

// Each semitone is a factor of 2^(1/12) counted from A4 = 440 Hz. C4 lies 9 semitones below, so
// 440 * 2^(-9/12) = 261.63; B0 lies 46 below, giving 30.87. The octave number changes at C, which
// is why Cb4 is the same pitch as B3 and not B4.
TEST(SoundDefinitionReaderTest, NoteNamesGiveEqualTemperedFrequencies) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
    EXPECT_FLOAT_EQ(NoteFrequency("A3"), 220);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
    EXPECT_FLOAT_EQ(NoteFrequency("C#5"), NoteFrequency("Db5"));
    EXPECT_NEAR(NoteFrequency("B0"), 30.87, 0.01);
    EXPECT_NEAR(NoteFrequency("Cb4"), NoteFrequency("B3"), 0.01) << "flats cross the octave";
    // A result of 0 means "not a note". The list covers an empty text, a missing octave with and
    // without an accidental, a letter outside A to G, lower case, octave 9, a two-digit octave and
    // two accidentals.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A9", "A44", "A#b4"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

// A valid track with one of its parts replaced.
std::string Music(const std::string& patterns, const std::string& order = R"(["p"])",
                  const std::string& extra = "") {
    // The two instruments differ where it matters: "lead" has no frequency, so an "x" step on it
    // is an error, while "drum" has 5000 Hz and accepts one. Step strings need four steps to match
    // patternSteps. The default order needs a pattern called "p". Text given as extra follows a
    // finished member, so it must begin with its own comma, as in `, "tempo": 500`.
    return R"({ "name": "Tune", "patternSteps": 4 )" + extra + R"(,
        "instruments": {
          "lead": { "layers": [ { "wave": "square" } ] },
          "drum": { "oneShot": true, "layers": [ { "wave": "noise", "frequency": 5000 } ] } },
        "patterns": )" + patterns + R"(, "order": )" + order + "}";
}

TEST(SoundDefinitionReaderTest, StepStringsBecomeNotesWithLengths) {
    // In the lead track, A4 starts at step 0 and "." holds it for a second step, giving length 2.
    // "|" takes no step, "-" is a rest at step 2, and C5 lands on step 3 with length 1. The drum
    // track hits at steps 0, 2 and 3.
    MusicDefinition music = ReadMusicDefinition(
        Music(R"({ "p": { "lead": "A4 . | - C5", "drum": "x - x x" }, "q": { "drum": "- - - x" } })",
              R"(["p", "q", "p"])"),
        "tune.json");
    ASSERT_EQ(music.patterns.size(), 2u);
    // Pattern names turn into indices into patterns: p is 0 and q is 1, so p, q, p reads as 0, 1,
    // 0.
    EXPECT_EQ(music.order, (std::vector<size_t>{0, 1, 0}));
    const PatternTrack& lead = music.patterns[0].tracks[0];
    // A track refers to its instrument by index. Instruments keep the order of the document, lead
    // at 0 and drum at 1, although "drum" would sort first.
    EXPECT_EQ(music.instruments[lead.instrument].name, "lead");
    ASSERT_EQ(lead.notes.size(), 2u);
    EXPECT_EQ(lead.notes[0].step, 0);
    EXPECT_EQ(lead.notes[0].length, 2);
    EXPECT_FLOAT_EQ(lead.notes[0].frequency, 440);
    EXPECT_EQ(lead.notes[1].step, 3);
    EXPECT_EQ(lead.notes[1].length, 1);
    const PatternTrack& drum = music.patterns[0].tracks[1];
    ASSERT_EQ(drum.notes.size(), 3u);
    EXPECT_EQ(drum.notes[1].step, 2);
    EXPECT_EQ(drum.notes[1].frequency, 0) << "a hit plays the instrument's own pitch";
    EXPECT_TRUE(music.instruments[1].oneShot);
}

TEST(SoundDefinitionReaderTest, BadMusicNamesTheFilePathAndWhatWasExpected) {
    struct Case {
        std::string text, path, problem;
    };
    // Messages count steps from 1, while the notes read above count from 0: in "A4 . Z9 -" the bad
    // step has index 2 and is reported as step 3. A "." needs a note right before it to hold, so
    // one that follows a rest is refused. Errors in a track are located by pattern and instrument
    // name, errors in the order by index.
    const Case cases[] = {
        {Music(R"({ "p": { "lead": "A4 . ." } })"), "/patterns/p/lead",
         "has 3 steps; every track of a pattern has patternSteps (4)"},
        {Music(R"({ "p": { "lead": "A4 . Z9 -" } })"), "/patterns/p/lead",
         "step 3: \"Z9\" is not a step; expected a note such as A4"},
        {Music(R"({ "p": { "lead": "- . A4 -" } })"), "/patterns/p/lead",
         "step 2: \".\" holds a note, but no note is sounding"},
        {Music(R"({ "p": { "lead": "x - - -" } })"), "/patterns/p/lead",
         "step 1: \"x\" strikes \"lead\" at its own pitch, but its layer 0 has no frequency"},
        {Music(R"({ "p": { "leed": "A4 - - -" } })"), "/patterns/p/leed",
         "no instrument is named \"leed\"; the instruments are lead, drum"},
        {Music(R"({ "p": { "lead": 4 } })"), "/patterns/p/lead", "expected a text, got 4"},
        {Music(R"({ "p": { "lead": "A4 - - -" } })", R"(["p", "chorus"])"), "/order/1",
         "no pattern is named \"chorus\"; the patterns are p"},
        {Music(R"({ "p": { "lead": "A4 - - -" } })", "[]"), "/order", "expected 1 to 1024 pattern names, got 0"},
        {Music(R"({})"), "/patterns", "expected an object of patterns"},
        {Music(R"({ "p": { "lead": "A4 - - -" } })", R"(["p"])", R"(, "tempo": 500)"), "/tempo",
         "expected a number from 40 to 240 (beats per minute), got 500"},
        {Music(R"({ "p": { "lead": "A4 - - -" } })", R"(["p"])", R"(, "stepsPerBeat": 2.5)"), "/stepsPerBeat",
         "expected a whole number from 1 to 8, got 2.5"},
        {Music(R"({ "p": { "lead": "A4 - - -" } })", R"(["p"])", R"(, "swing": 0.1)"), "",
         "unknown member \"swing\""},
    };
    // The checks are written out here because ExpectError compares against the effect's file name.
    for (const Case& c : cases) {
        try {
            ReadMusicDefinition(c.text, "sounds/music/tune.json");
            ADD_FAILURE() << "accepted; expected " << c.path << ": " << c.problem;
        } catch (const SoundDefinitionError& e) {
            EXPECT_EQ(e.file(), "sounds/music/tune.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(SoundDefinitionReaderTest, AMusicLoopLongerThanTenMinutesIsRefused) {
    // 60 beats per minute, 256 quarter notes a pattern: over four minutes a pass.
    std::string steps = "A4";
    // One note and 255 rests make exactly the 256 steps that patternSteps asks for, so the step
    // count is not what gets refused.
    for (int i = 1; i < 256; ++i) steps += " -";
    // At 60 beats per minute and one step per beat, a step lasts 1 s and a pass 256 s. Three
    // passes make 768 s, over the limit of 600; two would make 512 and fit. Tempo and order length
    // are each within their own ranges, which leaves the total as the fault.
    std::string text = R"({ "name": "Epic", "tempo": 60, "stepsPerBeat": 1, "patternSteps": 256,
        "instruments": { "lead": { "layers": [ { "wave": "sine" } ] } },
        "patterns": { "p": { "lead": ")" + steps + R"(" } }, "order": ["p", "p", "p"] })";
    try {
        ReadMusicDefinition(text, "epic.json");
        ADD_FAILURE() << "a 768 s loop was accepted";
    } catch (const SoundDefinitionError& e) {
        EXPECT_EQ(e.path(), "/order");
        EXPECT_NE(e.problem().find("the loop lasts 768 s; at most 600 s"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
