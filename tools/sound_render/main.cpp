// sound_render: renders named sounds of the catalogue (all of them by default) to 16-bit WAV
// files, one per sound, named after the sound ("Level Up" -> level_up.wav), and prints each
// one's length, peak and loudness. Music is written as one pass of its loop.
//
//   sound_render [--sounds assets/sounds] [--out sounds_wav] [--list] [NAME...]
//   sound_render --sounds assets/sounds --rendered FOLDER   the clips the game reads at start-up
//                                                            instead of synthesising (the build's)

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sound_catalogue.h"
#include "engine/audio/synth/sound_definition_reader.h"

namespace {

// Each character that is not a letter or digit becomes its own underscore, without merging: "A -
// B" gives a___b.wav. The cast is needed because isalnum is undefined for negative char values.
std::string FileNameOf(const std::string& soundName) {
    std::string out;
    for (char c : soundName) out += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
    return out + ".wav";
}

// Callers spell out T because it sets the width of the field: a plain 16 would be deduced as int
// and take four bytes where the header wants two.
template <class T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);  // WAV is little-endian, as we are
}

bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto pcm = clip.pcm();
    const uint32_t dataBytes = uint32_t(pcm.size_bytes());
    const uint16_t channels = uint16_t(clip.channels());
    const uint32_t rate = uint32_t(clip.frequency());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44 byte header less 8 is 36. With 1000
    // bytes of samples it says 1036 and the file has 1044.
    Put<uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 1);  // PCM
    Put<uint16_t>(out, channels);
    Put<uint32_t>(out, rate);
    // Bytes per second, then bytes per frame of all channels, at two bytes a sample: 44100 Hz
    // stereo gives 176400 and 4.
    Put<uint32_t>(out, rate * channels * 2);
    Put<uint16_t>(out, uint16_t(channels * 2));
    Put<uint16_t>(out, 16);
    out.write("data", 4);
    Put<uint32_t>(out, dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(dataBytes));
    // A failed open or an earlier failed write stays set in the stream, so the calls above need no
    // checks of their own.
    return bool(out);
}

// Samples of all channels are pooled, so a stereo clip gets one peak and one loudness.
void PrintStats(const std::string& name, const engine::AudioClip& clip) {
    double peak = 0, sum = 0;
    for (int16_t s : clip.pcm()) {
        double v = s / 32767.0;
        peak = std::max(peak, std::abs(v));
        sum += v * v;
    }
    double rms = std::sqrt(sum / double(clip.pcm().size()));
    // The floor of 1e-9 keeps the logarithm finite: a silent clip prints -180.0, and an rms of 0.5
    // prints -6.0.
    std::printf("%-26s %7.3f s  peak %5.2f  rms %6.1f dBFS\n", name.c_str(), clip.length(), peak,
                20 * std::log10(std::max(rms, 1e-9)));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's synthesised sounds to WAV files"};
    std::string soundsFolder = std::string(HALCYON_ASSETS_SOURCE_DIR) + "/sounds";
    std::string outFolder = "sounds_wav";
    std::vector<std::string> names;
    bool list = false;
    std::string renderedFolder;
    app.add_option("--sounds", soundsFolder, "folder of sound definitions")->check(CLI::ExistingDirectory);
    app.add_option("--out", outFolder, "folder the WAV files go to");
    app.add_flag("--list", list, "only list the catalogue's names");
    app.add_option("names", names, "sounds to render (default: all)");
    app.add_option("--rendered", renderedFolder,
                   "write every sound as a rendered clip into this folder, replacing what is there, and nothing else");
    // Returns from main by itself on --help or on arguments it cannot parse.
    CLI11_PARSE(app, argc, argv);

    try {
        engine::SoundCatalogue catalogue = engine::SoundCatalogue::Load(soundsFolder);
        // Tested first, so --list, --out and any names have no effect together with --rendered.
        if (!renderedFolder.empty()) {
            // The catalogue is loaded before the folder is cleared, so if loading throws, the old
            // clips are still there.
            std::filesystem::remove_all(renderedFolder);  // clips of older definitions go
            catalogue.WriteRenderedClips(renderedFolder);
            return 0;
        }
        // Filled in before --list is looked at, so that option prints the given names, or the
        // whole catalogue when there are none.
        if (names.empty()) names = catalogue.names();
        if (list) {
            for (const std::string& name : names) std::printf("%s%s\n", name.c_str(), catalogue.IsMusic(name) ? " (music)" : "");
            return 0;
        }
        std::filesystem::create_directories(outFolder);
        for (const std::string& name : names) {
            // Names are checked as the loop reaches them, so the files of the names before an
            // unknown one have already been written.
            if (!catalogue.Contains(name)) {
                std::fprintf(stderr, "error: there is no sound named \"%s\"\n", name.c_str());
                return 1;
            }
            auto clip = catalogue.GetClip(name);
            std::filesystem::path path = std::filesystem::path(outFolder) / FileNameOf(name);
            if (!WriteWav(path, *clip)) {
                std::fprintf(stderr, "error: could not write %s\n", path.string().c_str());
                return 1;
            }
            PrintStats(name, *clip);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
