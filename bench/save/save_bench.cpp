// Cost of a save as the game makes it, Save(forceSave: true, multithreading: true), for a
// database of 10 records: what the main thread pays (flush, copy of the texts, hand-over to the
// writer; goal under 0.2 ms), and the time until the file is complete on the disk (encoding,
// write, flush, rename).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/foundation/save/save_manager.h"

namespace {

using Halcyon::Save::ISave;
using Halcyon::Save::SaveKey;
using Halcyon::Save::SaveManager;

// About the size of the game's records: a balance, and a record with arrays (levels, flags).
struct Balance : ISave {
    int amount = 1234;
    void Fields(engine::FieldVisitor& f) override { f.Field("amount", amount); }
};
struct Progress : ISave {
    int selected = 3;
    float time = 312.75f;
    bool playing = true;
    std::vector<int> levels = {1, 4, 2, 5, 3, 1, 0, 2};
    std::vector<bool> owned = {true, false, true, true};
    void Fields(engine::FieldVisitor& f) override {
        f.Field("selected", selected);
        f.Field("time", time);
        f.Field("playing", playing);
        f.Field("levels", levels);
        f.Field("owned", owned);
    }
};

class SaveFixture {
public:
    SaveFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halcyon-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        dir_ = pattern;
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::Log::SetConsoleEnabled(false);
        runtime_.emplace();
        manager_ = &engine::GameObject::Create("Save Manager").AddComponent<SaveManager>();
        manager_->autoSaveEnabled = false;
        manager_->Init();
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) names.push_back("balance " + std::to_string(i));
        for (int i = 0; i < 5; ++i) names.push_back("progress " + std::to_string(i));
        for (int i = 0; i < 5; ++i) manager_->GetSave(SaveKey<Balance>(names[i]));
        for (int i = 5; i < 10; ++i) manager_->GetSave(SaveKey<Progress>(names[i]));
    }
    ~SaveFixture() {
        runtime_.reset();
        engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(dir_);
    }
    SaveManager& manager() { return *manager_; }

private:
    std::filesystem::path dir_;
    std::optional<engine::Runtime> runtime_;
    SaveManager* manager_ = nullptr;
};

void SaveMainThreadCost(benchmark::State& state) {
    SaveFixture fixture;
    SaveManager& manager = fixture.manager();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        manager.Save(true, true);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        manager.WaitForPendingWrites();  // untimed: the next save starts with an idle writer, as autosaves do
    }
}
BENCHMARK(SaveMainThreadCost)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SaveUntilFileComplete(benchmark::State& state) {
    SaveFixture fixture;
    SaveManager& manager = fixture.manager();
    for (auto _ : state) {
        manager.Save(true, true);
        manager.WaitForPendingWrites();
    }
}
BENCHMARK(SaveUntilFileComplete)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
