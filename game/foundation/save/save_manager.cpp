#include "game/foundation/save/save_manager.h"

#include <cmath>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/save/save_file_store.h"
#include "game/foundation/save/serialization_helper.h"

namespace Halcyon::Save {

engine::Ref<SaveManager> SaveManager::instance;

SaveManager::SaveManager() = default;

// The store finishes every queued write first; their outcomes still reach the log.
SaveManager::~SaveManager() {
    if (!store_) return;
    store_->WaitIdle();
    ReportWrites();
}

std::string SaveManager::SaveFilePath() { return SerializationHelper::persistentDataPath() + SAVE_FILE_NAME; }

const std::string& SaveManager::SavingUnavailableReason() const {
    static const std::string kNone;
    return store_ ? store_->unavailableReason() : kNone;
}

void SaveManager::Init() {
    if (instance.get() == this) return;
    if (instance) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    store_ = std::make_unique<SaveFileStore>(SaveFilePath());
    if (clearSave) InitClear();
    else Load();
    store_->CheckWritable();
    if (!autoSaveEnabled) return;
    // A zero, negative or NaN period would save every frame.
    if (!(autoSaveDelay > 0) || !std::isfinite(autoSaveDelay)) {
        engine::Log::Error("autoSaveDelay must be a positive number of seconds, not " + std::to_string(autoSaveDelay) +
                           "; autosave is off");
        return;
    }
    StartCoroutine(AutoSave());
}

void SaveManager::ThrowNotLoaded() {
    engine::Log::Error("Save file has not been loaded yet");
    throw SaveKeyError("Save file has not been loaded yet");
}

void SaveManager::InitClear() {
    database_ = SaveDatabase{};
    database_.Init();
    engine::Log::Info("New save file is created");
    isSaveLoaded_ = true;
}

void SaveManager::Load() {
    if (isSaveLoaded_) return;
    database_ = store_->Load();
    database_.Init();
    engine::Log::Info("Save file is loaded");
    isSaveLoaded_ = true;
    OnSaveLoaded.Invoke();
}

void SaveManager::Save(bool forceSave, bool multithreading) {
    if (isSaveLoaded_) ReportWrites();
    if (!forceSave && !IsDirty()) return;
    if (!isSaveLoaded_) return;
    if (!SavingUnavailableReason().empty()) {
        ++failedSaves_;
        engine::Log::Error("Save file is not written: " + SavingUnavailableReason());
        return;
    }
    database_.Flush();
    // The worker gets its own copy of the texts: the main thread may change records, add
    // cells or flush again while it writes.
    store_->Write(database_.Snapshot());
    isDirty_ = false;
    if (!multithreading) WaitForPendingWrites();
}

void SaveManager::ReportWrites() {
    using Outcome = SaveWriteResult::Outcome;
    for (const SaveWriteResult& result : store_->TakeResults()) {
        lastWriteFailed_ = result.outcome == Outcome::Failed;
        if (result.outcome == Outcome::Failed) {
            ++failedSaves_;
            engine::Log::Error(result.message);
            continue;
        }
        if (result.outcome == Outcome::Written) engine::Log::Info("Save file is updated");
        if (!result.message.empty()) engine::Log::Warning(result.message);
    }
}

void SaveManager::DeleteSaveFile() {
    if (SaveManager* live = instance.get(); live && live->store_) {
        live->store_->DeleteFiles();
        live->WaitForPendingWrites();
    } else {
        SaveFileStore::DeleteFilesAt(SaveFilePath());
    }
    engine::Log::Info("Save file is deleted!");
}

void SaveManager::WaitForPendingWrites() {
    if (!store_) return;
    store_->WaitIdle();
    ReportWrites();
}

void SaveManager::Update() {
    if (store_) ReportWrites();
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save(true, false);
}

// Quitting normally comes with a loss of focus first; a quit without one must not lose the run.
// After one, nothing has changed and the store skips the identical write.
void SaveManager::OnApplicationQuit() { Save(true, false); }

engine::Coroutine SaveManager::AutoSave() {
    for (;;) {
        co_await engine::WaitRealSeconds(autoSaveDelay);
        Save(true, true);
    }
}

}  // namespace Halcyon::Save
