/*
 * Binds the script driver's callbacks to the running game. Four hooks are plain functions that
 * look up their target through process-wide access points when called, so they keep nothing
 * between commands; the screenshot and dump hooks instead work on the renderer and runtime handed
 * to GameScriptHooks. Each reports through its returned string, where empty means done and any
 * other text is the reason it failed.
 */
#include "app/script_hooks.h"

#include "app/state_dump.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::KeyCode;

// The names scripts use for keys (the digits, Minus and Backspace type into a text field).
constexpr std::array<std::pair<std::string_view, KeyCode>, 29> kKeys = {{
    {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow}, {"LeftControl", KeyCode::LeftControl}, {"C", KeyCode::C},
    {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
    {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow}, {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"W", KeyCode::W}, {"A", KeyCode::A}, {"S", KeyCode::S}, {"D", KeyCode::D},
    {"0", KeyCode::Alpha0}, {"1", KeyCode::Alpha1}, {"2", KeyCode::Alpha2}, {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4}, {"5", KeyCode::Alpha5}, {"6", KeyCode::Alpha6}, {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8}, {"9", KeyCode::Alpha9}, {"Minus", KeyCode::Minus}, {"Backspace", KeyCode::Backspace},
}};

// Names must match the table exactly, case included: "Left" and "LeftArrow" inject the same key,
// while "left" is refused. Each call injects one state, so a press and its release take two calls.
std::string PressKey(const std::string& name, bool down) {
    for (auto [keyName, code] : kKeys)
        if (keyName == name) {
            engine::InputSystem* input = engine::InputSystem::current();
            if (!input) return "there is no input system";
            input->InjectKey(code, down);
            return {};
        }
    std::string known;
    for (auto [keyName, code] : kKeys) known += (known.empty() ? "" : ", ") + std::string(keyName);
    return "unknown key '" + name + "' (known: " + known + ")";
}

std::string Click(const std::string& name) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return "there is no UI event system";
    engine::ui::ClickResult result = events->Click(name);
    return result.problem;
}

// Searches the object's children too, so naming a button is enough when its label sits below it.
// The caller's text is written only on success.
std::string ReadText(const std::string& name, std::string& text) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return "no active object '" + name + "'";
    auto* label = object->GetComponentInChildren<engine::ui::Text>();
    if (!label) return "'" + name + "' shows no text";
    text = label->text();
    return {};
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    // Prepends one ancestor per step: Play under Panel under Canvas grows from "Play" to
    // "Panel/Play" to "Canvas/Panel/Play". A root object yields its bare name.
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// What a tap can reach: active objects that take clicks, with the path that tells apart two of
// one name; one that would ignore a tap now says so.
std::string ListObjects(std::string& listing) {
    for (auto& scene : engine::SceneManager::instance().scenes()) {
        if (!scene->isLoaded()) continue;
        for (engine::GameObject* root : scene->rootObjects())
            for (auto* handler : root->GetComponentsInChildren<engine::ui::IPointerClickHandler>()) {
                // The reference cast throws std::bad_cast on a mismatch, so a click handler must
                // also be a Component. The pointer cast to Selectable below may yield null; such a
                // handler is listed without a note.
                auto& component = dynamic_cast<engine::Component&>(*handler);
                const engine::GameObject& object = component.gameObject();
                auto* selectable = dynamic_cast<engine::ui::Selectable*>(handler);
                listing += object.name() + "  (" + scene->name() + ": " + PathOf(object) + ")" +
                           (selectable && !selectable->IsInteractable() ? "  not interactable" : "") + "\n";
            }
    }
    // Having nothing to click is a valid answer, not a failure, so it becomes a line of the
    // listing.
    if (listing.empty()) listing = "no object takes clicks now\n";
    return {};
}

}  // namespace

ScriptHooks GameScriptHooks(engine::RenderSystem& render, engine::Runtime& runtime) {
    ScriptHooks hooks;
    hooks.click = Click;
    hooks.pressKey = PressKey;
    hooks.readText = ReadText;
    hooks.listObjects = ListObjects;
    // The renderer here and the runtime below are captured by reference, so the returned hooks
    // must not be called after either is destroyed.
    hooks.screenshot = [&render](const std::string& file) -> std::string {
        return render.SaveScreenshotPng(file) ? std::string() : "the screenshot '" + file + "' could not be written";
    };
    hooks.dump = [&runtime](const std::string& file) { return WriteState(runtime, file); };
    return hooks;
}

}  // namespace app
