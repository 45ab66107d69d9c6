/*
 * Builds a table of sound definitions by name and turns each into a clip on demand. Load parses
 * the .json files of the effects and music folders and records a digest of each text; GetClip then
 * tries the rendered file named by that digest and falls back to Synthesise, keeping the result in
 * the entry. WriteRenderedClips produces files of the same kind, so it and ReadRendered must agree
 * on layout, naming and sample format.
 */
#include "engine/audio/synth/sound_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/music_renderer.h"
#include "engine/audio/synth/sound_definition_reader.h"
#include "engine/audio/synth/synthesizer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A missing folder gives an empty list, so a catalogue may have effects and no music. Sorting is
// needed because directory_iterator promises no order, and the order decides which bad file is
// reported first and which of two files sharing a name is refused.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps line endings as they are, so the digest covers the exact bytes. Streaming a
// buffer that yields no characters sets the fail bit, so an empty file is refused here too.
std::string ReadFile(const std::filesystem::path& path, const std::string& shownAs) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) throw SoundDefinitionError(shownAs, "", "could not be read");
    return text.str();
}

// Raised whenever the synthesiser's output changes for the same definition, so that clips
// rendered by an older build are not taken for this one's.
constexpr std::string_view kSynthVersion = "halcyon synth 1";
// A rendered clip: this tag, the sample count (32 bits) and the mono 16-bit samples, all in the
// machine's byte order, as the same build writes and reads them.
constexpr char kRenderedTag[4] = {'H', 'S', 'C', '1'};

// 64-bit FNV-1a, running on from the version into the text, so a change in either alters the
// digest. Bytes are taken as unsigned char because a signed one would sign-extend above 127 and
// change the result between platforms.
uint64_t Digest(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (std::string_view part : {kSynthVersion, text})
        for (unsigned char c : part) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::vector<float> Synthesise(const std::variant<EffectDefinition, MusicDefinition>& definition) {
    return std::visit(
        [](const auto& d) {
            if constexpr (std::is_same_v<std::decay_t<decltype(d)>, MusicDefinition>)
                return RenderMusic(d);
            else
                return RenderEffect(d);
        },
        definition);
}

}  // namespace

SoundCatalogue SoundCatalogue::Load(const std::filesystem::path& soundsFolder) {
    const std::filesystem::path base = soundsFolder.parent_path();
    auto shown = [&base](const std::filesystem::path& p) { return p.lexically_relative(base).generic_string(); };
    if (!std::filesystem::is_directory(soundsFolder))
        throw SoundDefinitionError(shown(soundsFolder), "",
                                   "no such folder of sound definitions (looked for " + soundsFolder.string() + ")");
    SoundCatalogue catalogue;
    catalogue.renderedFolder_ = soundsFolder / "rendered";
    for (const auto& path : JsonFilesIn(soundsFolder / "effects")) {
        std::string file = shown(path), text = ReadFile(path, file);
        EffectDefinition effect = ReadEffectDefinition(text, file);
        // Copied before the definition is moved into the entry, which would leave its name
        // unspecified.
        std::string name = effect.name;
        catalogue.Add(std::move(name), Entry{std::move(effect), file, Digest(text), nullptr});
    }
    for (const auto& path : JsonFilesIn(soundsFolder / "music")) {
        std::string file = shown(path), text = ReadFile(path, file);
        MusicDefinition music = ReadMusicDefinition(text, file);
        std::string name = music.name;
        catalogue.Add(std::move(name), Entry{std::move(music), file, Digest(text), nullptr});
    }
    return catalogue;
}

// Effects and music share one set of names, so a music track cannot reuse an effect's name either.
void SoundCatalogue::Add(std::string name, Entry entry) {
    if (auto it = entries_.find(name); it != entries_.end())
        throw SoundDefinitionError(entry.file, "/name", "the name \"" + name + "\" is already used by " + it->second.file);
    entries_.emplace(std::move(name), std::move(entry));
}

bool SoundCatalogue::IsMusic(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && std::holds_alternative<MusicDefinition>(it->second.definition);
}

std::vector<std::string> SoundCatalogue::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

// Tries the clip kept in the entry, then the rendered file, then synthesis. A clip once found
// stays in the entry, so later calls return the same object without touching the disk.
std::shared_ptr<const AudioClip> SoundCatalogue::GetClip(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::Warning("There is no sound named \"" + std::string(name) + "\" in the sound catalogue");
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.clip) entry.clip = ReadRendered(it->first, entry);
    if (!entry.clip) entry.clip = AudioClip::FromFloat(it->first, Synthesise(entry.definition), 1, kSynthSampleRate);
    return entry.clip;
}

std::filesystem::path SoundCatalogue::RenderedPath(const Entry& entry) const {
    char name[32];
    // Sixteen zero-padded hex digits: a digest of 0x2a gives 000000000000002a.clip, 21 characters
    // that fit the buffer with room to spare.
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(entry.digest));
    return renderedFolder_ / name;
}

// Null when there is no rendered clip for this definition; a damaged one is said and skipped.
std::shared_ptr<const AudioClip> SoundCatalogue::ReadRendered(const std::string& name, const Entry& entry) const {
    const std::filesystem::path path = RenderedPath(entry);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // Having no rendered file is a normal case and passes silently; the warning below is for a
    // file that exists but fails the checks.
    if (ec) return nullptr;
    std::ifstream in(path, std::ios::binary);
    char tag[sizeof kRenderedTag] = {};
    uint32_t count = 0;
    // The count must explain the file's size exactly: three samples need 4 + 4 + 3 * 2 = 14 bytes,
    // so a file cut short or with bytes left over is turned down.
    in.read(tag, sizeof tag).read(reinterpret_cast<char*>(&count), sizeof count);
    // The size is checked before anything is allocated for the samples.
    bool whole = in && std::equal(tag, tag + sizeof tag, kRenderedTag) && count > 0 &&
                 size == sizeof tag + sizeof count + uintmax_t(count) * sizeof(int16_t);
    std::vector<int16_t> samples(whole ? count : 0);
    whole = whole && in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(size - sizeof tag - sizeof count));
    if (!whole) {
        Log::Warning("The rendered clip " + path.string() + " of \"" + name + "\" is damaged; the sound is synthesised instead");
        return nullptr;
    }
    return AudioClip::FromInt16(name, samples, 1, kSynthSampleRate);
}

// Synthesises afresh instead of going through GetClip, so nothing is copied from an earlier
// rendered file. The samples come from the same FromFloat call that GetClip falls back to.
size_t SoundCatalogue::WriteRenderedClips(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (auto& [name, entry] : entries_) {
        std::shared_ptr<const AudioClip> clip = AudioClip::FromFloat(name, Synthesise(entry.definition), 1, kSynthSampleRate);
        // Takes only the file name from RenderedPath, since the target folder need not be the one
        // this catalogue reads from.
        std::filesystem::path path = folder / RenderedPath(entry).filename();
        std::ofstream out(path, std::ios::binary);
        const auto count = uint32_t(clip->pcm().size());
        out.write(kRenderedTag, sizeof kRenderedTag).write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(clip->pcm().data()), std::streamsize(clip->pcm().size_bytes()));
        // Flushing brings buffered write errors to light while they can still be thrown. A failed
        // open or an earlier failed write leaves the stream bad and ends here as well.
        if (!out.flush()) throw std::runtime_error(path.string() + ": could not be written");
    }
    return entries_.size();
}

}  // namespace engine
