#pragma once
// PlatformSlot: where a platform service's stand-in is kept. The executable installs the one its
// command line asks for; until it does (tests, tools), each persistent data directory gets a
// default one of its own, so nothing of one directory leaks into the next.

#include <memory>
#include <string>

#include "engine/core/application.h"

template <class Sdk>
class PlatformSlot {
public:
    // `makeDefault(dataDirectory)` gives the default stand-in.
    template <class MakeDefault>
    Sdk& Current(MakeDefault makeDefault) {
        const std::string& path = engine::Application::persistentDataPath();
        if (!sdk_ || (!installed_ && defaultFor_ != path)) {
            sdk_ = makeDefault(path);
            defaultFor_ = path;
        }
        return *sdk_;
    }
    void Install(std::unique_ptr<Sdk> sdk) {
        sdk_ = std::move(sdk);
        installed_ = sdk_ != nullptr;
    }

private:
    std::unique_ptr<Sdk> sdk_;
    bool installed_ = false;
    std::string defaultFor_;
};
