/*
 * Checks vibration at two levels: how the Android handler turns seconds and intensity into
 * milliseconds and amplitude, and how the manager applies its on/off switch and keeps a single
 * instance. A fake vibrator appends pulses to a list owned by the test, so whole sequences can be
 * compared. The fixture adds and initializes the save manager before the vibration manager,
 * injects a handler factory and runs one frame before the test body starts. A restart saves, drops
 * the runtime and builds a new one over the same data directory.
 */
#include "game/foundation/vibration/vibration_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::Vibration {
namespace {

struct Pulse {
    int64_t milliseconds;
    int amplitude;  // -1: the device's own strength
    bool operator==(const Pulse&) const = default;
};

// Holds the log by reference because the handler takes ownership of the vibrator, while the test
// still has to read the pulses.
class RecordingVibrator : public VibratorService {
public:
    explicit RecordingVibrator(std::vector<Pulse>& log) : log_(log) {}
    bool VibrateOneShot(int64_t ms, int amplitude) override {
        log_.push_back({ms, amplitude});
        return true;
    }
    bool Vibrate(int64_t ms) override {
        log_.push_back({ms, -1});
        return true;
    }

private:
    std::vector<Pulse>& log_;
};

TEST(AndroidVibrationHandlerTest, AmplitudeAndDurationAsThePhoneGetsThem) {
    struct Case {
        float intensity;
        int amplitude;
    };
    // Intensity times 255, rounded and kept within 1 to 255: 0.5 gives 127.5 and so 128, 2 stops
    // at 255, and 0 or -1 still give 1.
    for (Case c : {Case{0, 1}, {0.4f, 102}, {0.5f, 128}, {1, 255}, {2, 255}, {-1, 1}})
        EXPECT_EQ(AndroidVibrationHandler::Amplitude(c.intensity), c.amplitude) << c.intensity;

    std::vector<Pulse> log;
    AndroidVibrationHandler modern(std::make_unique<RecordingVibrator>(log), 26);
    EXPECT_TRUE(modern.Vibrate(0.15f, 1));
    AndroidVibrationHandler old(std::make_unique<RecordingVibrator>(log), 25);
    // At level 25 the call without an amplitude is used, so 0.4 is dropped; 80.5 ms comes out as
    // 80.
    EXPECT_TRUE(old.Vibrate(0.0805f, 0.4f));
    EXPECT_EQ(log, (std::vector<Pulse>{{150, 255}, {80, -1}}));

    AndroidVibrationHandler none(nullptr, 30);
    EXPECT_FALSE(none.Vibrate(1, 1)) << "no vibrator on this device";
}

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path().string());
        Start();
    }
    void Start() {
        runtime_.emplace();
        auto& object = engine::GameObject::Create("Services");
        object.AddComponent<Save::SaveManager>().Init();
        manager_ = &object.AddComponent<VibrationManager>();
        manager_->createHandler = [this] {
            return std::make_unique<AndroidVibrationHandler>(std::make_unique<RecordingVibrator>(pulses_), 30);
        };
        runtime_->Step(0.01);  // first run: record and handler
    }
    void Restart() {
        // Must come before the reset, since the new runtime learns the switch's state from the
        // saved record.
        Save::SaveManager::instance->Save(true, false);
        runtime_.reset();
        Start();
    }

    engine::testing::TempDirectory dir_;
    std::optional<engine::Runtime> runtime_;
    VibrationManager* manager_ = nullptr;
    std::vector<Pulse> pulses_;
};

TEST_F(VibrationManagerTest, StrengthsAndDurationsThatDoNothing) {
    manager_->LightVibration();
    manager_->StrongVibration();
    manager_->Vibrate(0, 1);
    manager_->Vibrate(-0.5f, 1);
    EXPECT_EQ(pulses_, (std::vector<Pulse>{{80, 102}, {150, 255}}));
}

TEST_F(VibrationManagerTest, SwitchedOffStaysOffAfterARestart) {
    EXPECT_TRUE(manager_->IsVibrationEnabled()) << "a new record starts enabled";
    manager_->SetVibrationEnabled(false);
    manager_->StrongVibration();
    Restart();
    EXPECT_FALSE(manager_->IsVibrationEnabled());
    manager_->StrongVibration();
    EXPECT_TRUE(pulses_.empty());
}

TEST_F(VibrationManagerTest, ASecondManagerRemovesItsObject) {
    auto& other = engine::GameObject::Create("Duplicate");
    other.AddComponent<VibrationManager>();
    // Turns false once the object is destroyed, when the plain C++ reference may no longer be
    // used.
    engine::Ref<engine::GameObject> ref(other);
    runtime_->Step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(VibrationManager::instance.get(), manager_);
}

}  // namespace
}  // namespace Halcyon::Vibration
