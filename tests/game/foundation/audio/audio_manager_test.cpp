/*
 * Checks how the audio manager plays sounds by name hash: cooldowns, master volumes, reuse of
 * sources and the rule of one manager at a time. The fixture builds a small database of generated
 * tones and steps the runtime by hand, so time passes only as a test asks. Sounds go through the
 * manager, while music is started from its own database entry, and both end up among the manager's
 * live sources.
 */
#include "game/foundation/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::Audio {
namespace {

// The sample count fixes the length: 0.2 s at 8000 samples a second is 1600 samples of one
// channel, all at a constant level.
std::shared_ptr<const engine::AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> pcm(size_t(seconds * 8000), 0.25f);
    return engine::AudioClip::FromFloat(name, pcm, 1, 8000);
}

// Both volume numbers are 0.5, so the tests can expect a base volume of exactly 0.5.
SoundContainer Entry(const char* name, float cooldown, float seconds = 0.2f) {
    SoundContainer s;
    s.name = name;
    s.cooldown = cooldown;
    s.audioClip.audioClip = name;
    s.audioClip.volume = {0.5f, 0.5f};
    s.audioClip.clip = Tone(name, seconds);
    return s;
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path().string());
        // The second "Hit" is the duplicate to be reported. Its cooldown of 0 also shows which
        // entry wins: if it replaced the first, the cooldown test would see no refusals.
        database_.sounds = {Entry("Hit", 0.1f), Entry("Level Up", 0), Entry("Hit", 0), Entry("Chest", 0.5f)};
        database_.music = Entry("Music", 0, 1.0f);
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<Save::SaveManager>().Init();
        {
            engine::ActivationBatch settings;  // authored fields are set before Awake, as a scene does
            manager_ = &services.AddComponent<AudioManager>();
            manager_->database = &database_;
            manager_->audioSource =
                engine::Prefab("Audio Source", [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>(); });
        }
        runtime_.Step(0.01);
    }
    void Frames(int n, double dt = 0.01) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }

    engine::testing::TempDirectory dir_;
    engine::Runtime runtime_;
    // The null backend needs no sound hardware, and playback still moves on as the runtime steps.
    // The device takes the runtime, so it must be declared after it.
    engine::AudioDevice device_{runtime_, {.backend = engine::AudioBackendKind::Null}};
    AudioDatabase database_;
    // Capturing starts when the fixture is constructed, before SetUp, so the duplicate-name error
    // logged during set-up is still there for a test to find.
    engine::LogCapture log_;
    AudioManager* manager_ = nullptr;
};

constexpr int32_t kHit = Save::StringHash("Hit");

TEST_F(AudioManagerTest, CooldownCountsRealTimeAndRunsOnWhilePaused) {
    engine::Time::SetTimeScale(0);
    EXPECT_NE(manager_->PlaySound(kHit), nullptr);
    Frames(2);  // 0.02 s
    EXPECT_EQ(manager_->PlaySound(kHit), nullptr);
    Frames(3);  // 0.05 s: still within the 0.1 s cooldown
    EXPECT_EQ(manager_->PlaySound(kHit), nullptr);
    Frames(6);  // 0.11 s since the first play, with game time frozen all along
    // The refused call 0.06 s ago must not have restarted the cooldown, or this play would be
    // refused too.
    EXPECT_NE(manager_->PlaySound(kHit), nullptr);
}

class RealTimeWait : public engine::Behaviour {
public:
    bool over = false;
    void Start() override { StartCoroutine(Wait()); }

private:
    engine::Coroutine Wait() {
        co_await engine::WaitRealSeconds(0.5);
        over = true;
    }
};

// A stalled frame (a window drag) is seen alike by a sound's cooldown and by a real-time wait.
TEST_F(AudioManagerTest, CooldownAndRealTimeWaitsReadOneClock) {
    RealTimeWait& wait = engine::GameObject::Create("waiter").AddComponent<RealTimeWait>();
    // Lets Start launch the wait first, so that the whole of the next frame counts toward its 0.5
    // s.
    Frames(1);
    EXPECT_NE(manager_->PlaySound(Save::StringHash("Chest")), nullptr);
    // One long step must carry both clocks past 0.5 s; a cap on real time per frame below that
    // would fail both checks.
    Frames(1, 0.6);
    EXPECT_TRUE(wait.over);
    EXPECT_NE(manager_->PlaySound(Save::StringHash("Chest")), nullptr) << "0.6 s is past the 0.5 s cooldown";
}

TEST_F(AudioManagerTest, DuplicateAndUnknownNamesAreReported) {
    EXPECT_TRUE(log_.Contains("Audio clip with the name Hit has already been added. You should rename one of the "
                              "entries with this name.", engine::LogLevel::Error));
    EXPECT_EQ(manager_->PlaySound(Save::StringHash("Nope")), nullptr);
    EXPECT_TRUE(log_.Contains("There are no sound with hash " + std::to_string(Save::StringHash("Nope")) +
                              " in the AudioDatabase", engine::LogLevel::Warning));
}

TEST_F(AudioManagerTest, MasterVolumesApplyToWhatIsPlaying) {
    engine::AudioSource* music = database_.Music().Play(true);
    ASSERT_NE(music, nullptr);
    manager_->SetSoundVolume(0);
    engine::AudioSource* sound = manager_->PlaySound(Save::StringHash("Level Up"));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying()) << "a silent sound still takes a source and plays";
    EXPECT_EQ(sound->volume(), 0);
    manager_->SetSoundVolume(1);
    // The sound began while the master volume was 0, so its base volume must be kept apart from
    // the product of the two, or there would be nothing to come back to.
    EXPECT_FLOAT_EQ(sound->volume(), 0.5f) << "back at its base volume";
    EXPECT_FLOAT_EQ(music->volume(), 0.5f) << "music follows its own volume";

    manager_->SetMusicVolume(0);
    EXPECT_EQ(music->volume(), 0);
    EXPECT_TRUE(music->isPlaying()) << "silenced, not stopped";
    EXPECT_FLOAT_EQ(sound->volume(), 0.5f);
    manager_->SetMusicVolume(1);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(AudioManagerTest, FinishedSourcesGoBackToThePoolAndMusicStays) {
    engine::AudioSource* music = database_.Music().Play(true);
    engine::AudioSource* sound = manager_->PlaySound(Save::StringHash("Level Up"));
    EXPECT_EQ(manager_->aliveSources().size(), 2u);
    // The music clip lasts 1 s, so after 0.3 s it is still within its first pass.
    Frames(30);  // the 0.2 s sound has played out
    EXPECT_EQ(manager_->aliveSources().size(), 1u);
    EXPECT_FALSE(sound->gameObject().activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(manager_->PlaySound(Save::StringHash("Level Up")), sound) << "the pooled source is reused";
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsObjectAndLeavesTheFirst) {
    auto& other = engine::GameObject::Create("Other Services");
    other.AddComponent<AudioManager>();
    // A Ref turns false once its object is destroyed, whereas the plain reference could not be
    // tested after the frame.
    engine::Ref<engine::GameObject> ref(other);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioManager::instance.get(), manager_);
    EXPECT_NE(manager_->PlaySound(Save::StringHash("Level Up")), nullptr);
}

}  // namespace
}  // namespace Halcyon::Audio
