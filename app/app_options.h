#pragma once
// What the command line asks of the executable.

#include <cstdint>
#include <string>

#include "app/service_options.h"

namespace app {

struct AppOptions {
    bool headless = false;          // = false  no display, virtual clock
    int64_t frames = -1;            // = -1  run until quit; headless runs default to kHeadlessFrames
    uint32_t seed = 1;              // = 1  seed of the global random generator
    double frameTime = 1.0 / 60;    // = 1/60  seconds per headless frame
    std::string dataDir;            // = ""  SDL's preference path for the game
    std::string assetsDir;          // = ""  the staged assets next to the executable
    std::string scene;              // = ""  the game's first scene
    std::string script;             // = ""  a script of commands to play, headless
    std::string screenshot;         // = ""  a PNG of the last frame (or of screenshotFrame)
    int64_t screenshotFrame = -1;   // = -1  the last frame
    bool listObjects = false;       // = false  print what a script can click, then exit
    std::string dumpSave;           // = ""  print this save file as JSON instead of playing
    std::string dumpState;          // = ""  write the live game's state as JSON here at the end
    std::string preset;             // = ""  a testing preset for the runs (design data)
    bool autoplay = false;          // = false  the built-in player steers through the stick
    int64_t autoplaySeed = -1;      // = -1  the autoplayer's cards by its fixed rule; else drawn uniformly from this seed
    bool frameStats = false;        // = false  headless: time the first stage run's frames, quit at its end
    bool continueRun = false;       // = false  continue the interrupted run, as the lobby offers
    int stage = 0;                  // = 0  select (and open) stage N, counted from 1; 0 keeps the save's
    int character = 0;              // = 0  select (and own) character N, counted from 1; 0 keeps the save's
    bool devFire = false;           // = false  development: the player fires bolts at the closest enemy
    bool devInvincible = false;     // = false  development: the player takes no damage
    bool dev = false;               // = false  development: the frame-rate display and the screenshot key
    std::string devGold;            // = ""  development: the gold cheat's text, deposited into the bank at start
    ServiceOptions services;        // the ad and remote-configuration stand-ins
    int windowWidth = 540;          // = 540  portrait by default
    int windowHeight = 960;         // = 960
};

inline constexpr int64_t kHeadlessFrames = 3600;

}  // namespace app
