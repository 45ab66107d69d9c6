#pragma once
// The process-wide services object every "Main Menu" carries: the application controller with
// the save system, the currencies, the audio and the vibration, wired to each other and to the
// catalogues; beside it the remote configuration and the ad front, each on an object of its own. Only the first one of the process stays (the others remove themselves as the
// controller's rules say). The scheduler is not among them: each scene has its own, and the
// newest one runs every task.

namespace engine {
class GameObject;
}

namespace Halcyon {

inline constexpr const char* kServicesObjectName = "Game Controller";
inline constexpr const char* kRemoteConfigObjectName = "Firebase Manager";
inline constexpr const char* kAdsObjectName = "Admob Manager";

struct ServicesSettings {
    bool clearSave = false;       // = false  start from an empty database
    bool autoSaveEnabled = true;  // = true
    float autoSaveDelay = 60;     // = 60  seconds of real time
};

// Builds it into the scene being built (or the active scene).
engine::GameObject& BuildServices(const ServicesSettings& settings = {});

}  // namespace Halcyon
