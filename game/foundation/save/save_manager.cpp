#include "game/foundation/save/save_manager.h"

#include <cmath>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/background_writer.h"
#include "engine/platform/files.h"
#include "game/foundation/save/serialization_helper.h"

namespace Halcyon::Save {

engine::Ref<SaveManager> SaveManager::instance;

SaveManager::SaveManager() : lastWriteFailed_(std::make_shared<std::atomic<bool>>(false)) {}

// The writer's destructor finishes every queued write first.
SaveManager::~SaveManager() = default;

std::string SaveManager::SaveFilePath() { return SerializationHelper::persistentDataPath() + SAVE_FILE_NAME; }

void SaveManager::Init() {
    if (instance.get() == this) return;
    if (instance) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    if (clearSave) InitClear();
    else Load();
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
    database_ = ReadWithFallback();
    database_.Init();
    engine::Log::Info("Save file is loaded");
    isSaveLoaded_ = true;
    OnSaveLoaded.Invoke();
}

namespace {
// Renames an unreadable file out of the way of the next save, so the player's data survives
// for recovery.
void SetAside(const std::string& path) {
    try {
        std::string aside = engine::MoveAside(path, "unreadable").string();
        engine::Log::Warning("The unreadable file is kept as '" + aside + "'");
    } catch (const engine::FileError& error) {
        engine::Log::Error(std::string("Could not set the unreadable file aside: ") + error.what());
    }
}
}  // namespace

SaveDatabase SaveManager::ReadWithFallback() {
    std::string path = SaveFilePath();
    auto primary = SerializationHelper::TryBinaryDeserializeFromPath<SaveDatabase>(path);
    if (primary.status == ReadStatus::Read) return std::move(primary.value);
    if (primary.status == ReadStatus::Missing) return {};

    engine::Log::Error("Save file '" + path + "' could not be read: " + primary.error);
    SetAside(path);
    std::string backup = SerializationHelper::BackupPath(path);
    auto fallback = SerializationHelper::TryBinaryDeserializeFromPath<SaveDatabase>(backup);
    switch (fallback.status) {
        case ReadStatus::Read:
            engine::Log::Warning("Loaded the backup save file '" + backup + "' instead");
            return std::move(fallback.value);
        case ReadStatus::Missing:
            engine::Log::Warning("There is no backup save file; starting with an empty save");
            return {};
        case ReadStatus::Unreadable:
            engine::Log::Error("The backup save file '" + backup + "' could not be read either: " + fallback.error);
            SetAside(backup);
            engine::Log::Warning("Starting with an empty save");
            return {};
    }
    return {};
}

void SaveManager::Save(bool forceSave, bool multithreading) {
    if (!forceSave && !IsDirty()) return;
    if (!isSaveLoaded_) return;
    database_.Flush();
    // The worker gets its own copy of the texts: the main thread may change records, add
    // cells or flush again while it writes.
    auto failed = lastWriteFailed_;
    auto job = [snapshot = database_.Snapshot(), path = SaveFilePath(), failed] {
        failed->store(!SerializationHelper::BinarySerializeToPath(snapshot, path));
    };
    if (!writer_) writer_ = std::make_unique<engine::BackgroundWriter>();
    writer_->Enqueue(std::move(job));
    isDirty_ = false;
    if (!multithreading) {
        writer_->WaitIdle();
        if (failed->load()) return;  // the failure is logged; "updated" would not be true
    }
    engine::Log::Info("Save file is updated");
}

void SaveManager::DeleteSaveFile() {
    if (SaveManager* live = instance.get()) live->WaitForPendingWrites();
    SerializationHelper::DeletePersistent(SAVE_FILE_NAME);
    SerializationHelper::DeletePersistent(SerializationHelper::BackupPath(SAVE_FILE_NAME));
    engine::Log::Info("Save file is deleted!");
}

void SaveManager::WaitForPendingWrites() {
    if (writer_) writer_->WaitIdle();
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save(true, false);
}

// Quitting normally comes with a loss of focus first; a quit without one must not lose the run.
void SaveManager::OnApplicationQuit() { Save(true, false); }

engine::Coroutine SaveManager::AutoSave() {
    for (;;) {
        co_await engine::WaitRealSeconds(autoSaveDelay);
        Save(true, true);
    }
}

}  // namespace Halcyon::Save
