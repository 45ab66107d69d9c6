#pragma once
// The real "Main Menu" over a data directory that outlives the process: Start() begins a process
// (the store stand-in over the directory, then the menu), Start() again is the next launch. The
// menu's own windows, or ones a test builds on its canvas, are driven as a player would.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/atlas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/services/store/local_store.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::testing {

class MenuProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(dir_.path().string());
    }
    void TearDown() override {
        End();
        engine::Log::SetConsoleEnabled(true);
    }

    // A launch: the store answering as told, then the main menu, two frames in.
    void Start(Purchasing::StoreAnswer answer = Purchasing::StoreAnswer::Approve) {
        End();
        FireBaseManager::firebaseInitialized = false;
        auto store = std::make_unique<Purchasing::LocalStore>(Purchasing::LocalStoreSettings{
            .answer = answer, .processingDelay = 0.5, .restoreDelay = 0.1, .dataDirectory = dir_.path()});
        store_ = store.get();
        Purchasing::LocalStore::Install(std::move(store));
        runtime_.emplace();
        audio_.emplace(*runtime_, engine::AudioDeviceConfig{.backend = engine::AudioBackendKind::Null});
        input_.emplace(*runtime_);
        events_.emplace(*runtime_);
        Content::RegisterGameScenes(runtime_->sceneManager());
        runtime_->sceneManager().LoadScene(kMainMenuScene);
        Frames(2);
    }
    // The process ends where it is: no quit save, nothing more delivered.
    void End() {
        if (Save::SaveManager::instance) Save::SaveManager::instance->WaitForPendingWrites();
        events_.reset();
        input_.reset();
        audio_.reset();
        runtime_.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Step(1.0 / 60);
    }
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }

    static engine::ui::RectTransform& Canvas() {
        return *engine::GameObject::Find("Main Menu Canvas")->GetComponent<engine::ui::RectTransform>();
    }
    static Currency::CurrencySave& Bank() { return *Save::SaveManager::instance->GetSave(Save::Keys::Gold); }
    // Live, active objects of that name in every scene.
    static int Count(const std::string& name) {
        int n = 0;
        for (auto& scene : engine::Runtime::current().sceneManager().scenes())
            for (engine::GameObject* root : scene->rootObjects()) n += CountIn(*root, name);
        return n;
    }
    static int CountIn(engine::GameObject& object, const std::string& name) {
        int n = object.name() == name && !object.isDestroying() && object.activeInHierarchy();
        for (engine::Transform* child : object.transform().children()) n += CountIn(child->gameObject(), name);
        return n;
    }
    void Key(engine::KeyCode key) {
        input_->InjectKey(key, true);
        Frames(1);
        input_->InjectKey(key, false);
        Frames(1);
    }
    bool Tap(engine::GameObject& object) { return bool(events_->Click(object)); }
    bool Tap(const char* name) { return bool(events_->Click(name)); }

    engine::testing::TempDirectory dir_;
    std::optional<engine::Runtime> runtime_;
    std::optional<engine::AudioDevice> audio_;
    std::optional<engine::InputSystem> input_;
    std::optional<engine::ui::EventSystem> events_;
    Purchasing::LocalStore* store_ = nullptr;
};

}  // namespace Halcyon::testing
