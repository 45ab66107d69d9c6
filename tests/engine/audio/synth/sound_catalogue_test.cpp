/*
 * Tests the sound catalogue from two sides. One fixture loads the real sounds folder once, renders
 * its clips and measures them as float samples: length, peak, spectrum, pitch and likeness to one
 * another. The other writes a small folder in the temporary directory for each test and checks how
 * loading treats duplicates, bad files, other files and clips already rendered to disk. Those
 * folder tests load a new catalogue for almost every check, because a catalogue hands out the same
 * clip again once it has made it.
 */
#include "engine/audio/synth/sound_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sound_definition_reader.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_analysis.h"

namespace engine {
namespace {

constexpr int kRate = kSynthSampleRate;

// Every sound the game plays by name, and the pickup sounds the drop catalogue names.
const char* const kGameSounds[] = {
    "Button Click", "Hit", "Death", "Revive", "Receiving Damage", "Level Up", "Stage Complete",
    "Chest Window Popup", "Chest In Progress", "Chest Ability Popup",
    "Steel Sword Attack", "Septer Projectile Launch", "Wand Projectile Launch", "Sacred Blade Attack",
    "Fireball Launch", "Fireball Explosion", "Ice Shard Launch", "Mace Ball Launch", "Meteor Launch",
    "Meteor Impact", "Rolling Stone Launch", "Silver Stakes Launch",
    "Boomerang Throw", "Flying Dagger Launch", "Recoiler Launch", "Twin Daggers Launch",
    "Lightning Amulet", "Shooting Stars Launch", "Thunder Ring Strike", "Void Stars Launch",
    "Eclipse Ray Launch", "Guardian Eye", "Solar Magnifier Launch", "Time Gazer",
    "Magic Rune Setup", "Magic Rune Explosion", "Spiky Trap Set Up", "Spiky Trap Explosion",
    "Gem Pickup", "Coin Pickup", "Food Pickup", "Magnet Pickup", "Bomb Pickup", "Chest Pickup",
    "Crab Slam", "Crab Burrow", "Crab Emerge", "Earth Spike", "Mask Hand", "Mask Wave",
    "Mega Slime Sword", "Mega Slime Summon", "Void Teleport", "Void Hole", "Void Ring",
    "Queen Wasp Dash", "Queen Wasp Shoot", "Honey Burst",
    "Bell Toll", "Bell Orb Explosion",
};
// Kept out of kGameSounds because the effect tests loop over that list with a limit of about one
// second, while the music must last over 30.
constexpr const char* kMusic = "Main Theme";

// Full scale maps to 1.0, so the peak and level limits below read as fractions of full scale.
std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> out;
    for (int16_t v : clip.pcm()) out.push_back(float(v) / 32767.0f);
    return out;
}

// Coarse picture of a sound: level in dB per 23 ms frame and per third of an octave, 200 Hz
// to 8 kHz, over the first second.
std::vector<double> Fingerprint(const std::vector<float>& s) {
    // 44 frames of 16 bands make 704 values for each sound. Sixteen thirds of an octave above 200
    // Hz end at 200 * 2^(16/3), about 8063 Hz.
    constexpr size_t kFrame = 1024, kFrames = 44, kBands = 16;
    std::vector<double> print;
    for (size_t f = 0; f < kFrames; ++f) {
        std::vector<float> frame(kFrame, 0.0f);
        // Samples past the end stay zero, so a short sound still yields all 704 values and can be
        // compared index by index with a longer one.
        for (size_t i = 0; i < kFrame && f * kFrame + i < s.size(); ++i) frame[i] = s[f * kFrame + i];
        std::vector<double> power = test::PowerSpectrum(frame);
        for (size_t b = 0; b < kBands; ++b) {
            const double low = 200.0 * std::exp2(double(b) / 3), high = low * std::exp2(1.0 / 3);
            // The tiny start value keeps log10 away from zero: an empty band gives -90 dB, which
            // the floor then lifts to -60. Differences below the floor therefore count for
            // nothing.
            double sum = 1e-9;
            // Bin k stands for k * kRate / kFrame Hz. The upper end is excluded, so a bin on a
            // border counts for the higher band only.
            for (size_t k = size_t(low * kFrame / kRate); k < size_t(high * kFrame / kRate); ++k) sum += power[k];
            print.push_back(std::max(-60.0, 10 * std::log10(sum)));
        }
    }
    return print;
}

class GameSoundsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one catalogue and the clips
    // it has already made.
    static void SetUpTestSuite() { catalogue_ = new SoundCatalogue(SoundCatalogue::Load(HALCYON_ASSETS_DIR "/sounds")); }
    static void TearDownTestSuite() { delete catalogue_; }
    // The name must be in the catalogue: GetClip returns null for an unknown one, and the result
    // is dereferenced here.
    static std::vector<float> Render(const char* name) { return Samples(*catalogue_->GetClip(name)); }
    static SoundCatalogue* catalogue_;
};
SoundCatalogue* GameSoundsTest::catalogue_ = nullptr;

TEST_F(GameSoundsTest, EverySoundTheGameNamesIsThereAndNothingElse) {
    std::vector<std::string> expected(std::begin(kGameSounds), std::end(kGameSounds));
    expected.push_back(kMusic);
    // The comparison is by position, so names() has to come back sorted, and a missing, extra or
    // repeated name fails it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(catalogue_->names(), expected);
    EXPECT_TRUE(catalogue_->IsMusic(kMusic));
    EXPECT_FALSE(catalogue_->IsMusic("Hit"));
}

TEST_F(GameSoundsTest, EffectsAreShortCleanAndSoftAtTheTop) {
    for (const char* name : kGameSounds) {
        auto clip = catalogue_->GetClip(name);
        // Stops the test on a null clip, since the lines below dereference it.
        ASSERT_TRUE(clip) << name;
        std::vector<float> s = Samples(*clip);
        EXPECT_LE(clip->length(), 1.0 + 0.011) << name << ": nothing longer than a second";
        EXPECT_LE(test::Peak(s), 0.9f) << name;
        EXPECT_GT(test::Rms(s), 0.01) << name << " is all but silent";
        // A first or last sample far from zero is a jump from or to silence, which is heard as a
        // click.
        EXPECT_LT(std::abs(s.front()) + std::abs(s.back()), 0.01f) << name << " clicks at an end";
        // The square root turns a share of energy into a ratio of amplitudes. At -30 dB, no more
        // than about a thousandth of the energy may lie above 8 kHz.
        EXPECT_LT(test::Decibels(std::sqrt(test::EnergyShareAbove(s, 8000, kRate))), -30) << name;
    }
}

TEST_F(GameSoundsTest, SoundsThatRepeatALotAreTicks) {
    for (const char* name : {"Hit", "Gem Pickup", "Button Click", "Flying Dagger Launch"})
        EXPECT_LE(catalogue_->GetClip(name)->length(), 0.11) << name;
}

TEST_F(GameSoundsTest, LevelUpsRiseAndDeathsFall) {
    // Measures over a window of 2048 samples that starts at the given time, so a gliding pitch is
    // read across that stretch and not at one instant.
    auto pitchAt = [](const std::vector<float>& s, double seconds) {
        return test::DominantFrequency(s, size_t(seconds * kRate), 2048, kRate);
    };
    std::vector<float> levelUp = Render("Level Up");
    // A full octave is a factor of 2; 1.8 leaves some slack. From 440 Hz the later pitch must
    // exceed 792 Hz.
    EXPECT_GT(pitchAt(levelUp, 0.25), 1.8 * pitchAt(levelUp, 0.0)) << "an octave up";
    std::vector<float> death = Render("Death");
    EXPECT_LT(pitchAt(death, 0.7), 0.5 * pitchAt(death, 0.0)) << "a low sweep down";
}

TEST_F(GameSoundsTest, NoTwoSoundsAreAlike) {
    std::map<std::string, std::vector<double>> prints;
    for (const char* name : kGameSounds) prints[name] = Fingerprint(Render(name));
    double closest = 1e9;
    std::string pair;
    for (auto a = prints.begin(); a != prints.end(); ++a) {
        // Starting after a visits each pair once and never compares a sound with itself.
        for (auto b = std::next(a); b != prints.end(); ++b) {
            double sum = 0;
            for (size_t i = 0; i < a->second.size(); ++i) sum += std::pow(a->second[i] - b->second[i], 2);
            // Root mean square difference in dB. Prints 6 dB apart everywhere score 6; 6 dB apart
            // in a quarter of the values, they score sqrt(36 / 4) = 3.
            double distance = std::sqrt(sum / double(a->second.size()));
            // The comma keeps both assignments under the if, so the pair named on failure belongs
            // to the smallest distance.
            if (distance < closest) closest = distance, pair = a->first + " / " + b->first;
        }
    }
    // A copy scores 0; the same sound a fifth higher about 3.5, with a third longer decay about 5.
    EXPECT_GT(closest, 5.0) << pair;
}

TEST_F(GameSoundsTest, TheMusicIsALongQuietSeamlessLoop) {
    std::vector<float> s = Render(kMusic);
    const double seconds = double(s.size()) / kRate;
    EXPECT_GT(seconds, 30);
    EXPECT_LE(test::Peak(s), 0.5f);
    EXPECT_LT(test::Decibels(test::Rms(s)), -20) << "quiet enough to play for an hour";
    EXPECT_LT(test::Decibels(std::sqrt(test::EnergyShareAbove(s, 8000, kRate))), -30);
    // Across the seam the signal moves no more than it does between neighbouring samples.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST_F(GameSoundsTest, ClipsAreMadeOnceAndUnknownNamesWarn) {
    // Compares pointers, so it passes only if both calls return the same clip, not merely equal
    // samples.
    EXPECT_EQ(catalogue_->GetClip("Hit"), catalogue_->GetClip("Hit"));
    LogCapture log;
    EXPECT_EQ(catalogue_->GetClip("Hitt"), nullptr);
    EXPECT_TRUE(log.Contains("There is no sound named \"Hitt\" in the sound catalogue", LogLevel::Warning));
}

// A sounds folder written by the test.
class CatalogueFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("halcyon_sounds_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same id may have left, which Load would
        // otherwise read as part of the test.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sounds" / "effects");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any Load. Writing a path again replaces its text. The stream creates no folders, so the
        // parent must exist.
        std::ofstream(root_ / "sounds" / relative) << text;
    }
    std::filesystem::path root_;
};

constexpr const char* kPing = R"({ "name": "Ping", "layers": [ { "wave": "sine", "frequency": 880 } ] })";

TEST_F(CatalogueFolderTest, ANameUsedTwiceRefusesTheCatalogue) {
    Write("effects/a_ping.json", kPing);
    Write("effects/b_ping.json", kPing);
    try {
        SoundCatalogue::Load(root_ / "sounds");
        ADD_FAILURE() << "a duplicate name was accepted";
    } catch (const SoundDefinitionError& e) {
        // The later path gets the blame and the earlier one is cited. Paths begin at the sounds
        // folder, so the text doesn't depend on where the temporary directory is.
        EXPECT_STREQ(e.what(), "sounds/effects/b_ping.json: /name: the name \"Ping\" is already used by "
                               "sounds/effects/a_ping.json");
    }
}

TEST_F(CatalogueFolderTest, TheFirstBadFileIsNamedAndOtherFilesAreIgnored) {
    Write("effects/ping.json", kPing);
    Write("effects/notes.txt", "not a definition");
    EXPECT_EQ(SoundCatalogue::Load(root_ / "sounds").names(), std::vector<std::string>{"Ping"});
    std::filesystem::create_directories(root_ / "sounds" / "music");
    // Valid JSON with a name, so the missing instruments are the problem left to report.
    Write("music/theme.json", R"({ "name": "Theme" })");
    try {
        SoundCatalogue::Load(root_ / "sounds");
        ADD_FAILURE() << "a music file without instruments was accepted";
    } catch (const SoundDefinitionError& e) {
        EXPECT_EQ(e.file(), "sounds/music/theme.json");
        EXPECT_NE(e.problem().find("missing member \"instruments\""), std::string::npos) << e.what();
    }
    // A folder that doesn't exist is an error too, not an empty catalogue.
    EXPECT_THROW(SoundCatalogue::Load(root_ / "nowhere"), SoundDefinitionError);
}

// Copies the samples so that clips from different catalogues compare by value. A null clip becomes
// an empty vector, which fails a comparison instead of crashing.
std::vector<int16_t> Pcm(const std::shared_ptr<const AudioClip>& clip) {
    return clip ? std::vector<int16_t>(clip->pcm().begin(), clip->pcm().end()) : std::vector<int16_t>{};
}

TEST_F(CatalogueFolderTest, RenderedClipsAreReadForTheirOwnDefinitionOnly) {
    Write("effects/ping.json", kPing);
    const std::vector<int16_t> synthesised = Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping"));
    // Without this, a sound that never renders would give empty vectors on both sides and the
    // comparison below would pass.
    ASSERT_FALSE(synthesised.empty());
    EXPECT_EQ(SoundCatalogue::Load(root_ / "sounds").WriteRenderedClips(root_ / "sounds" / "rendered"), 1u);
    EXPECT_EQ(Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping")), synthesised);

    // A rendered clip that plays something else shows that the file, not the synthesiser, was used.
    std::filesystem::path rendered = std::filesystem::directory_iterator(root_ / "sounds" / "rendered")->path();
    const auto size = std::filesystem::file_size(rendered);
    {
        // Opening for both reading and writing keeps the existing contents. The enclosing block
        // closes the file, so the marks are written out before the next Load.
        std::fstream file(rendered, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(8);
        // Leaves the first 8 bytes alone and fills the rest with 16-bit marks: a file of 16 bytes
        // gets (16 - 8) / 2 = 4 of them.
        const std::vector<int16_t> marks((size - 8) / 2, 1234);
        file.write(reinterpret_cast<const char*>(marks.data()), std::streamsize(marks.size() * 2));
    }
    EXPECT_EQ(Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping")), std::vector<int16_t>(synthesised.size(), 1234));

    // An edited definition is synthesised afresh rather than playing the old clip.
    Write("effects/ping.json", R"({ "name": "Ping", "layers": [ { "wave": "sine", "frequency": 440 } ] })");
    // The marked file is still in the folder, so the result must match neither the old sound nor
    // the marks.
    const std::vector<int16_t> edited = Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping"));
    EXPECT_NE(edited, synthesised);
    EXPECT_NE(edited, std::vector<int16_t>(edited.size(), 1234));
}

TEST_F(CatalogueFolderTest, ADamagedRenderedClipIsSaidAndSynthesisedInstead) {
    Write("effects/ping.json", kPing);
    const std::vector<int16_t> synthesised = Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping"));
    SoundCatalogue::Load(root_ / "sounds").WriteRenderedClips(root_ / "sounds" / "rendered");
    // Taking the first entry is enough because the folder has a single definition and so a single
    // rendered clip.
    std::filesystem::path rendered = std::filesystem::directory_iterator(root_ / "sounds" / "rendered")->path();
    const auto size = std::filesystem::file_size(rendered);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // The sizes change by 2 bytes, one whole sample, so the length is wrong though the data still
    // divides into samples.
    for (const Damage& d : {Damage{"cut short", [&] { std::filesystem::resize_file(rendered, size - 2); }},
                            Damage{"longer than it says", [&] { std::filesystem::resize_file(rendered, size + 2); }},
                            Damage{"empty", [&] { std::filesystem::resize_file(rendered, 0); }},
                            Damage{"another tag", [&] {
                                       std::fstream f(rendered, std::ios::in | std::ios::out | std::ios::binary);
                                       // Overwrites the first four bytes only; the size stays
                                       // right, so the tag alone has to give the damage away.
                                       f.write("XXXX", 4);
                                   }}}) {
        // Asks for the clip to be written again on each pass, because the pass before left it
        // damaged.
        SoundCatalogue::Load(root_ / "sounds").WriteRenderedClips(root_ / "sounds" / "rendered");
        d.apply();
        // A new capture for each pass, so a warning from an earlier kind of damage can't satisfy
        // this one.
        LogCapture log;
        EXPECT_EQ(Pcm(SoundCatalogue::Load(root_ / "sounds").GetClip("Ping")), synthesised) << d.what;
        EXPECT_TRUE(log.Contains("of \"Ping\" is damaged; the sound is synthesised instead", LogLevel::Warning)) << d.what;
    }
}

}  // namespace
}  // namespace engine
