/*
 * Turns JSON text into effect and music definitions, throwing SoundDefinitionError at the first
 * thing that does not fit. The two public readers parse the text, wrap the root in a Node and hand
 * child Nodes down to one reader per part; each Node carries its path, so a failure deep inside
 * can still say where it is. Optional members that are absent leave the struct's defaults alone.
 * Music is read in a fixed order, since tracks need the instruments and patternSteps, and the
 * playing order needs the patterns. Nodes point into the parsed document, which the public reader
 * keeps alive until it returns.
 */
#include "engine/audio/synth/sound_definition_reader.h"

#include <cmath>
#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/audio/synth/music_renderer.h"
#include "engine/audio/synth/synthesizer.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Applies to one effect or one instrument, not to a whole music track.
constexpr size_t kMaxLayers = 8;
constexpr double kMaxMusicSeconds = 600;

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Cuts long values to 37 bytes plus three dots, 40 in all, so a large object given in place of a
// number does not flood the message.
std::string Describe(const Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// A value of the document with its JSON Pointer, for reading and for saying what is wrong.
class Node {
public:
    // Keeps the addresses of the value and the file name, so both must outlive this Node and the
    // Nodes made from it. The path is owned, which lets a child outlive a temporary parent, as in
    // root.Get(...).Elements(...).
    Node(const Json& value, std::string path, const std::string& file)
        : value_(&value), path_(std::move(path)), file_(&file) {}

    // The noreturn mark lets functions such as ReadWave and ReadPatternName end with a call to
    // Fail and no return after it.
    [[noreturn]] void Fail(const std::string& problem) const { throw SoundDefinitionError(*file_, path_, problem); }
    const Json& json() const { return *value_; }

    // An object whose members are all among "allowed".
    void ExpectObject(std::initializer_list<const char*> allowed) const {
        if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
        for (const auto& [key, value] : value_->items()) {
            bool known = false;
            for (const char* name : allowed) known = known || key == name;
            if (known) continue;
            std::vector<std::string> names(allowed.begin(), allowed.end());
            Fail("unknown member " + Quote(key) + "; expected one of " + Join(names));
        }
    }

    // An absent member gives nullopt, and the caller picks between a default and an error. A
    // member written as null counts as present and then fails the type check of the reader that
    // takes it.
    std::optional<Node> Find(const char* key) const {
        auto it = value_->find(key);
        if (it == value_->end()) return std::nullopt;
        return Node(*it, path_ + "/" + key, *file_);
    }

    // The error carries the path of the enclosing object, since a missing member has no place of
    // its own; "expected" tells the author what to write there.
    Node Get(const char* key, const char* expected) const {
        std::optional<Node> member = Find(key);
        if (!member) Fail("missing member " + Quote(key) + " (" + expected + ")");
        return *member;
    }

    // Both bounds are inclusive. Children are numbered from 0 in their paths, so the first layer
    // is /layers/0.
    std::vector<Node> Elements(size_t minCount, size_t maxCount, const char* of) const {
        if (!value_->is_array()) Fail(std::string("expected a list of ") + of + ", got " + Describe(*value_));
        if (value_->size() < minCount || value_->size() > maxCount)
            Fail("expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " " + of + ", got " +
                 std::to_string(value_->size()));
        std::vector<Node> out;
        for (size_t i = 0; i < value_->size(); ++i) out.emplace_back((*value_)[i], path_ + "/" + std::to_string(i), *file_);
        return out;
    }

    // Members of an object in the order they are written.
    std::vector<std::pair<std::string, Node>> Members(const char* of) const {
        // Empty objects are refused too, so a music track has at least one instrument and one
        // pattern, and a pattern at least one track.
        if (!value_->is_object() || value_->empty())
            Fail(std::string("expected an object of ") + of + ", got " + Describe(*value_));
        // The written order survives because Json is ordered_json. It decides the position of each
        // instrument in the list, which is what tracks store.
        std::vector<std::pair<std::string, Node>> out;
        for (const auto& [key, value] : value_->items()) out.emplace_back(key, Node(value, path_ + "/" + key, *file_));
        return out;
    }

    // Compares in double, so 0.001 in the text equals a bound of 0.001 and passes; only the result
    // is narrowed to float. Both bounds are inclusive, and whole numbers are accepted as well.
    float Number(double min, double max, const char* unit = nullptr) const {
        if (!value_->is_number() || value_->get<double>() < min || value_->get<double>() > max) {
            std::ostringstream expected;
            expected << "expected a number from " << min << " to " << max;
            if (unit) expected << " (" << unit << ")";
            Fail(expected.str() + ", got " + Describe(*value_));
        }
        return value_->get<float>();
    }

    // A number written with a fraction or an exponent is refused even when its value is whole: 4
    // passes, 4.0 does not.
    long long Integer(long long min, long long max) const {
        if (!value_->is_number_integer() || value_->get<long long>() < min || value_->get<long long>() > max)
            Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                 Describe(*value_));
        return value_->get<long long>();
    }

    bool Boolean() const {
        if (!value_->is_boolean()) Fail("expected true or false, got " + Describe(*value_));
        return value_->get<bool>();
    }

    std::string Text(bool allowEmpty = true) const {
        if (!value_->is_string() || (!allowEmpty && value_->get<std::string>().empty()))
            Fail(std::string("expected ") + (allowEmpty ? "a text" : "a non-empty text") + ", got " + Describe(*value_));
        return value_->get<std::string>();
    }

private:
    const Json* value_;
    std::string path_;
    const std::string* file_;
};

// Leaves "field" untouched when the member is absent, so the default set by the struct stays in
// force. A member that is present must still pass the range check.
void ReadNumber(const Node& object, const char* key, float& field, double min, double max,
                const char* unit = nullptr) {
    if (std::optional<Node> member = object.Find(key)) field = member->Number(min, max, unit);
}

Json Parse(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        // The library starts its messages with a bracketed tag such as
        // "[json.exception.parse_error.101] "; the text after it, with line and column, is what
        // helps the author. Without a tag the message is used whole.
        size_t afterTag = message.find("] ");
        throw SoundDefinitionError(file, "", afterTag == std::string::npos ? message : message.substr(afterTag + 2));
    }
}

// ---- Layers -----------------------------------------------------------------------------------

Waveform ReadWave(const Node& node) {
    static constexpr std::pair<const char*, Waveform> kWaves[] = {{"square", Waveform::Square},
                                                                 {"triangle", Waveform::Triangle},
                                                                 {"saw", Waveform::Saw},
                                                                 {"sine", Waveform::Sine},
                                                                 {"noise", Waveform::Noise}};
    // A value that is not a string skips the search and ends in the same error as an unknown name.
    // Case matters: "Square" is refused.
    if (node.json().is_string())
        for (const auto& [name, wave] : kWaves)
            if (node.json().get<std::string>() == name) return wave;
    node.Fail("expected one of square, triangle, saw, sine, noise, got " + Describe(node.json()));
}

float ReadFrequency(const Node& node, Waveform wave) {
    // For noise the frequency is how often the oscillator draws a new random value, so the limit
    // is one draw per sample. The other waves stop at 12000 Hz.
    const float min = 20, max = wave == Waveform::Noise ? float(kSynthSampleRate) : 12000;
    if (!node.json().is_string()) return node.Number(min, max, "Hz, or a note such as A4");
    std::string note = node.json().get<std::string>();
    float frequency = NoteFrequency(note);
    // NoteFrequency returns 0 for text it cannot read, and no real note has that frequency.
    if (frequency == 0) node.Fail("expected a note such as A4, C#5 or Eb3, or a number of Hz, got " + Quote(note));
    // A well-formed note can still be too low: C0 is about 16.4 Hz and fails, while E0 at about
    // 20.6 Hz passes.
    if (frequency < min || frequency > max)
        node.Fail("the note " + note + " (" + std::to_string(int(frequency)) + " Hz) is outside 20 to " +
                  std::to_string(int(max)) + " Hz");
    return frequency;
}

Envelope ReadEnvelope(const Node& node) {
    node.ExpectObject({"attack", "decay", "sustain", "hold", "release"});
    Envelope e;
    // The lower limits on attack and release force a short ramp at each end. Decay and hold may be
    // 0, which skips those stages.
    ReadNumber(node, "attack", e.attack, 0.001, 2, "seconds; a little attack keeps the start from clicking");
    ReadNumber(node, "decay", e.decay, 0, 2, "seconds");
    ReadNumber(node, "sustain", e.sustain, 0, 1, "level");
    ReadNumber(node, "hold", e.hold, 0, 2, "seconds");
    ReadNumber(node, "release", e.release, 0.002, 2, "seconds; a little release keeps the end from clicking");
    return e;
}

PitchSlide ReadSlide(const Node& node) {
    node.ExpectObject({"semitones", "time", "delay"});
    PitchSlide s;
    // Required, because a slide without a distance would do nothing; the sign gives the direction,
    // so -12 falls an octave.
    s.semitones = node.Get("semitones", "how far the pitch glides").Number(-48, 48, "semitones");
    // PitchOffset divides by this time, so a written value may not reach 0.
    ReadNumber(node, "time", s.time, 0.001, 2, "seconds");
    ReadNumber(node, "delay", s.delay, 0, 2, "seconds");
    return s;
}

Arpeggio ReadArpeggio(const Node& node) {
    node.ExpectObject({"semitones", "step", "repeat"});
    Arpeggio a;
    // Needs at least one offset, since PitchOffset takes an empty list to mean that there is no
    // arpeggio.
    for (const Node& offset : node.Get("semitones", "the pitch offsets").Elements(1, 16, "semitone offsets"))
        a.semitones.push_back(offset.Number(-48, 48, "semitones"));
    // The step is a divisor in PitchOffset, where the time over the step gives the index of the
    // offset.
    ReadNumber(node, "step", a.step, 0.005, 1, "seconds");
    if (std::optional<Node> repeat = node.Find("repeat")) a.repeat = repeat->Boolean();
    return a;
}

Vibrato ReadVibrato(const Node& node) {
    node.ExpectObject({"depth", "rate", "delay"});
    Vibrato v;
    v.depth = node.Get("depth", "semitones").Number(0, 2, "semitones");
    ReadNumber(node, "rate", v.rate, 0.1, 20, "cycles per second");
    ReadNumber(node, "delay", v.delay, 0, 2, "seconds");
    return v;
}

LowPass ReadLowPass(const Node& node) {
    node.ExpectObject({"cutoff", "to", "resonance"});
    LowPass f;
    // AddLayer filters a layer when its cutoff is above 0, so the minimum of 50 means that a
    // "lowpass" member always switches the filter on.
    f.cutoff = node.Get("cutoff", "Hz").Number(50, 20000, "Hz");
    // CutoffAt takes a target of 0 or less as no sweep. A written target is at least 50, so it
    // always sets one, unless it equals the cutoff.
    ReadNumber(node, "to", f.to, 50, 20000, "Hz");
    ReadNumber(node, "resonance", f.resonance, 0.5, 8, "Q");
    return f;
}

// Effect layers pass true for needsFrequency, because nothing else supplies their pitch.
// Instrument layers pass false: a track's notes can supply it.
SynthLayer ReadLayer(const Node& node, bool needsFrequency) {
    node.ExpectObject({"wave", "duty", "frequency", "transpose", "delay", "gain", "seed", "envelope", "slide",
                       "arpeggio", "vibrato", "lowpass"});
    SynthLayer layer;
    // Read before the other members, because whether duty and seed are allowed, and how high the
    // frequency may go, depends on the wave.
    layer.wave = ReadWave(node.Get("wave", "square, triangle, saw, sine or noise"));
    if (std::optional<Node> duty = node.Find("duty")) {
        // A member that would have no effect on the chosen wave is refused, so the author learns
        // that it does nothing.
        if (layer.wave != Waveform::Square) duty->Fail("duty applies to square waves only");
        layer.duty = duty->Number(0.05, 0.95, "share of the cycle");
    }
    if (std::optional<Node> frequency = node.Find("frequency")) {
        layer.frequency = ReadFrequency(*frequency, layer.wave);
    } else if (needsFrequency) {
        node.Fail("missing member \"frequency\" (Hz, or a note such as A4)");
    }
    if (std::optional<Node> seed = node.Find("seed")) {
        if (layer.wave != Waveform::Noise) seed->Fail("seed applies to noise only");
        // The range check comes before the cast, so a negative or larger seed is an error and
        // cannot wrap to another one.
        layer.seed = uint32_t(seed->Integer(0, UINT32_MAX));
    }
    ReadNumber(node, "transpose", layer.transpose, -48, 48, "semitones");
    ReadNumber(node, "delay", layer.delay, 0, 2, "seconds");
    ReadNumber(node, "gain", layer.gain, 0, 1);
    if (std::optional<Node> e = node.Find("envelope")) layer.envelope = ReadEnvelope(*e);
    if (std::optional<Node> s = node.Find("slide")) layer.slide = ReadSlide(*s);
    if (std::optional<Node> a = node.Find("arpeggio")) layer.arpeggio = ReadArpeggio(*a);
    if (std::optional<Node> v = node.Find("vibrato")) layer.vibrato = ReadVibrato(*v);
    if (std::optional<Node> f = node.Find("lowpass")) layer.lowpass = ReadLowPass(*f);
    return layer;
}

// ---- Music ------------------------------------------------------------------------------------

Instrument ReadInstrument(const std::string& name, const Node& node) {
    node.ExpectObject({"oneShot", "layers"});
    Instrument instrument;
    instrument.name = name;
    if (std::optional<Node> oneShot = node.Find("oneShot")) instrument.oneShot = oneShot->Boolean();
    // A layer without a frequency is accepted here; ReadTrack complains only if a step "x" needs
    // it.
    for (const Node& layer : node.Get("layers", "a list of layers").Elements(1, kMaxLayers, "layers"))
        instrument.layers.push_back(ReadLayer(layer, false));
    return instrument;
}

// Splits on any run of white space and drops the bars, so "A2 . | C3 -" gives the four tokens A2,
// ".", C3 and "-". A bar must stand apart: "C3|" stays one token and is later refused as a step.
std::vector<std::string> Tokens(const std::string& steps) {
    std::vector<std::string> tokens;
    std::istringstream in(steps);
    for (std::string token; in >> token;)
        if (token != "|") tokens.push_back(token);
    return tokens;
}

// Walks the tokens once, with "sounding" telling whether the last note is still held. For "A2 . .
// -" it adds a note at step 0, lengthens it twice and then lets it end.
PatternTrack ReadTrack(const Node& node, const MusicDefinition& music, size_t instrumentIndex) {
    const Instrument& instrument = music.instruments[instrumentIndex];
    std::vector<std::string> tokens = Tokens(node.Text());
    // Bars are gone by now, so only real steps count against patternSteps.
    if (tokens.size() != size_t(music.patternSteps))
        node.Fail("has " + std::to_string(tokens.size()) + " steps; every track of a pattern has patternSteps (" +
                  std::to_string(music.patternSteps) + ")");
    PatternTrack track;
    track.instrument = instrumentIndex;
    bool sounding = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        if (token == ".") {
            // Refuses a hold at the start of a pattern or after a rest. It also guards the back()
            // below: "sounding" is true only once a note has been added.
            if (!sounding) node.Fail(where + "\".\" holds a note, but no note is sounding");
            ++track.notes.back().length;
            continue;
        }
        // Any token but "-" is taken as the start of a note; if it turns out to be unreadable,
        // Fail leaves the function before that matters.
        sounding = token != "-";
        if (!sounding) continue;
        // Steps are stored from 0, while the messages count from 1.
        NoteEvent note{.step = int(i)};
        // ReadFrequency accepts nothing below 20 Hz, so a layer frequency of 0 means the
        // instrument's author gave none. One such layer is enough to refuse the hit. The note
        // keeps its default frequency.
        if (token == "x") {
            for (size_t l = 0; l < instrument.layers.size(); ++l)
                if (instrument.layers[l].frequency == 0)
                    node.Fail(where + "\"x\" strikes " + Quote(instrument.name) + " at its own pitch, but its layer " +
                              std::to_string(l) + " has no frequency");
        } else {
            note.frequency = NoteFrequency(token);
            if (note.frequency == 0)
                node.Fail(where + Quote(token) + " is not a step; expected a note such as A4, C#5 or Eb3, "
                                  "\"x\" (a hit), \".\" (hold) or \"-\" (rest)");
        }
        track.notes.push_back(note);
    }
    return track;
}

// Tracks refer to instruments by index, so music.instruments must be complete before this is
// called and must not be reordered afterwards.
Pattern ReadPattern(const std::string& name, const Node& node, const MusicDefinition& music) {
    Pattern pattern;
    pattern.name = name;
    for (const auto& [instrumentName, steps] : node.Members("tracks, instrument name to steps")) {
        size_t index = 0;
        while (index < music.instruments.size() && music.instruments[index].name != instrumentName) ++index;
        // The search ran off the end, so the name is unknown. The message lists the names that
        // would have matched.
        if (index == music.instruments.size()) {
            std::vector<std::string> names;
            for (const Instrument& instrument : music.instruments) names.push_back(instrument.name);
            steps.Fail("no instrument is named " + Quote(instrumentName) + "; the instruments are " + Join(names));
        }
        pattern.tracks.push_back(ReadTrack(steps, music, index));
    }
    return pattern;
}

// Returns an index into music.patterns, so the order can repeat a pattern without copying it.
size_t ReadPatternName(const Node& node, const MusicDefinition& music) {
    std::string name = node.Text();
    for (size_t i = 0; i < music.patterns.size(); ++i)
        if (music.patterns[i].name == name) return i;
    std::vector<std::string> names;
    for (const Pattern& pattern : music.patterns) names.push_back(pattern.name);
    node.Fail("no pattern is named " + Quote(name) + "; the patterns are " + Join(names));
}

}  // namespace

// The base class is built first, so the message is put together from the arguments before they are
// moved into the members. With an empty path its part is left out, colon included.
SoundDefinitionError::SoundDefinitionError(std::string file, std::string path, std::string problem)
    : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + problem),
      file_(std::move(file)), path_(std::move(path)), problem_(std::move(problem)) {}

float NoteFrequency(std::string_view note) {
    // A and B have the highest values because octaves start at C: B3 is directly below C4.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    // Checks the length before reading the second character, and the letter before it is used as a
    // table index. Lower-case letters are refused.
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
    int semitone = kSemitoneOfLetter[note[0] - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: Cb4 gives -1 from C4, which is B3.
    if (note[i] == '#' || note[i] == 'b') semitone += note[i++] == '#' ? 1 : -1;
    // Exactly one octave digit from 0 to 8 must remain. The length is tested first, so for "A#"
    // nothing past the end is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
    // A4 gives 12 * (4 + 1) + 9 = 69, the MIDI number of 440 Hz; each 12 more doubles the
    // frequency in the next line.
    int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

EffectDefinition ReadEffectDefinition(std::string_view text, const std::string& file) {
    Json json = Parse(text, file);
    Node root(json, "", file);
    root.ExpectObject({"name", "description", "peak", "layers"});
    EffectDefinition effect;
    effect.name = root.Get("name", "the name game code plays it by").Text(false);
    if (std::optional<Node> description = root.Find("description")) effect.description = description->Text();
    ReadNumber(root, "peak", effect.peak, 0.05, 1, "level of the loudest sample");
    for (const Node& node : root.Get("layers", "a list of layers").Elements(1, kMaxLayers, "layers")) {
        // The reference lasts only until the next emplace_back, so it is used within this turn of
        // the loop.
        const SynthLayer& layer = effect.layers.emplace_back(ReadLayer(node, true));
        // The check is made layer by layer, so the error can point at the one that is too long. A
        // delay of 0.1, attack 0.01, decay 0.2, hold 0.1 and release 0.2 end at 0.61 s.
        float end = LayerEnd(layer, FixedGate(layer));
        if (end > kEffectMaxSeconds) {
            std::ostringstream problem;
            problem << "lasts until " << end << " s; a sound effect lasts at most " << kEffectMaxSeconds
                    << " s (delay + attack + decay + hold + release)";
            node.Fail(problem.str());
        }
    }
    return effect;
}

MusicDefinition ReadMusicDefinition(std::string_view text, const std::string& file) {
    Json json = Parse(text, file);
    Node root(json, "", file);
    root.ExpectObject({"name", "description", "tempo", "stepsPerBeat", "patternSteps", "peak", "instruments",
                       "patterns", "order"});
    MusicDefinition music;
    music.name = root.Get("name", "the name game code plays it by").Text(false);
    if (std::optional<Node> description = root.Find("description")) music.description = description->Text();
    ReadNumber(root, "tempo", music.tempo, 40, 240, "beats per minute");
    if (std::optional<Node> n = root.Find("stepsPerBeat")) music.stepsPerBeat = int(n->Integer(1, 8));
    // Must be set before the patterns are read, because ReadTrack compares each track with it.
    if (std::optional<Node> n = root.Find("patternSteps")) music.patternSteps = int(n->Integer(1, 256));
    ReadNumber(root, "peak", music.peak, 0.05, 1, "level of the loudest sample");
    for (const auto& [name, node] : root.Get("instruments", "name to instrument").Members("instruments"))
        music.instruments.push_back(ReadInstrument(name, node));
    // Each pattern looks up its instruments in "music", which already holds all of them.
    for (const auto& [name, node] : root.Get("patterns", "name to pattern").Members("patterns"))
        music.patterns.push_back(ReadPattern(name, node, music));
    Node order = root.Get("order", "the pattern names in playing order");
    for (const Node& name : order.Elements(1, 1024, "pattern names")) music.order.push_back(ReadPatternName(name, music));
    // Every member has been read by now, so MusicLength sees the finished definition. The error
    // points at "order", the list that makes the loop long.
    if (MusicLength(music) > kMaxMusicSeconds)
        order.Fail("the loop lasts " + std::to_string(int(MusicLength(music))) + " s; at most " +
                   std::to_string(int(kMaxMusicSeconds)) + " s");
    return music;
}

}  // namespace engine
