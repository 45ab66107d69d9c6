#pragma once
// A process with the two service components over the desktop stand-ins, in a fresh data
// directory: what the ad and remote-configuration tests share. Start() may be called again to
// begin a new process over the same directory.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "game/services/ads/admob_manager.h"
#include "game/services/ads/house_ads.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/services/remote/local_firebase.h"
#include "tests/engine/platform/temp_directory.h"

namespace services_testing {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path().string());
        engine::Log::SetConsoleEnabled(false);
        AdmobManager::developmentBuild = false;
        AdmobManager::Now = [] { return clock_; };
        clock_ = AdmobManager::DateTime{} + std::chrono::hours(24 * 365 * 50);
    }
    void TearDown() override {
        End();
        AdmobManager::Now = [] { return std::chrono::system_clock::now(); };
        engine::Log::SetConsoleEnabled(true);
    }

    // A new process: the stand-ins, then both components, as the first "Main Menu" brings them.
    void Start(MobileAds::HouseAdsSettings ads = {}, Firebase::LocalFirebaseSettings firebase = {},
               bool withAdFront = true) {
        End();
        FireBaseManager::firebaseInitialized = false;
        firebase.dataDirectory = dir_.path();
        auto local = std::make_unique<Firebase::LocalFirebase>(firebase);
        firebase_ = local.get();
        Firebase::FirebaseSdk::Install(std::move(local));
        auto house = std::make_unique<MobileAds::HouseAds>(ads);
        ads_ = house.get();
        MobileAds::AdsSdk::Install(std::move(house));
        runtime_.emplace();
        events_.emplace(*runtime_);
        runtime_->sceneManager().RegisterScene("Main Menu", [withAdFront](engine::Scene&) {
            engine::GameObject::Create("Firebase Manager").AddComponent<FireBaseManager>();
            if (withAdFront) engine::GameObject::Create("Admob Manager").AddComponent<AdmobManager>();
        });
        runtime_->sceneManager().RegisterScene("Game", [](engine::Scene&) {});
        runtime_->sceneManager().LoadScene("Main Menu");
    }
    void End() {
        events_.reset();
        runtime_.reset();
    }

    // Steps frames of 1/60 s for that long (the virtual clock: game and real time alike).
    void Seconds(double seconds) {
        for (int frames = int(seconds * 60 + 0.5); frames > 0; --frames) runtime_->Step(1.0 / 60);
    }
    // The chain loaded: banner, interstitial, rewarded and app-open ads, with the default delays.
    void UntilLoaded() { Seconds(3); }

    static AdmobManager& Front() { return *AdmobManager::instance; }
    static FireBaseManager& Remote() { return *FireBaseManager::instance; }
    bool Click(const char* name) { return bool(events_->Click(name)); }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    static void AdvanceClock(std::chrono::seconds s) { clock_ += s; }

    engine::testing::TempDirectory dir_;
    engine::LogCapture log_;
    std::optional<engine::Runtime> runtime_;
    std::optional<engine::ui::EventSystem> events_;
    MobileAds::HouseAds* ads_ = nullptr;
    Firebase::LocalFirebase* firebase_ = nullptr;
    static inline AdmobManager::DateTime clock_{};
};

}  // namespace services_testing
