/*
 * Assets and catalogues are loaded once per suite, while each test gets its own runtime, devices
 * and save directory. SetUp only prepares the paths; a test or derived fixture then calls
 * OpenMainMenu, and the helpers step frames and look objects up by name.
 */
#pragma once
// The real "Main Menu" scene, as the game builds it, over a fresh data directory: the fixture of
// the tests of the windows it holds.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/atlas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/game_controller.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::testing {

class MainMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        // The catalogues are shared by the whole process, so a later suite finds them loaded.
        if (!Catalogues::IsLoaded()) Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Has to precede the loading of the scene, so that saves are read from and written to this
        // test's directory.
        engine::Application::SetPersistentDataPath(dir_.path().string());
    }
    void TearDown() override {
        // Pending writes must end before the directory goes away with the fixture. The instance is
        // null if no scene created it.
        if (Save::SaveManager::instance) Save::SaveManager::instance->WaitForPendingWrites();
        engine::Log::SetConsoleEnabled(true);
    }
    void OpenMainMenu() {
        Content::RegisterGameScenes(runtime_.sceneManager());
        runtime_.sceneManager().LoadScene(kMainMenuScene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Step(1.0 / 60);
    }
    static std::string TextOf(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        // The marker makes a failed comparison name the missing text.
        return text ? text->text() : std::string("<no text '") + name + "'>";
    }
    // An inactive object is not found, so hidden and absent look the same; a misspelt name also
    // reads as hidden.
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

    // Members are destroyed in reverse order, so the directory outlives the runtime and the
    // devices built on it.
    engine::testing::TempDirectory dir_;
    engine::Runtime runtime_;
    engine::AudioDevice audio_{runtime_, {.backend = engine::AudioBackendKind::Null}};
    engine::InputSystem input_{runtime_};
    engine::ui::EventSystem events_{runtime_};  // after the input, so it reads the frame's pointers
};

}  // namespace Halcyon::testing
