#pragma once
// The script driver's hooks on the running game: taps through the UI's event system, keys
// through the input system, texts read from the named object, screenshots from the renderer,
// state dumps of the live game.

#include "app/script_driver.h"

namespace engine {
class RenderSystem;
class Runtime;
}  // namespace engine

namespace app {

ScriptHooks GameScriptHooks(engine::RenderSystem& render, engine::Runtime& runtime);

}  // namespace app
