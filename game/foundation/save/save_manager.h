#pragma once
// SaveManager: the front of the save system, one per process. Parts fetch their records with
// GetSave(key), by the typed keys of save_keys.h; every request for one key gets the same object,
// which the Part changes freely; the manager writes the whole database back when asked (scene switches, run end), when
// the application loses focus or quits, and every autoSaveDelay seconds of real time.
//
// The file is `game_save` in the persistent data directory (see save_database.h for its form,
// save_file_store.h for the backup, the digest and how a damaged file is handled). A save
// flushes every record on the main thread and takes a copy of the texts; the encoding and the
// writing run on one background writer, in order, each write atomic. "Save file is updated" is
// logged when a write has reached the disk (for a background save, on the first frame after);
// a failed write logs only its failure and is retried by the next save. When the data directory
// or the save file cannot be used, saving is off for the session and every save counts as failed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/save/save_database.h"

namespace Halcyon::Save {

class SaveFileStore;

class SaveManager : public engine::Behaviour {
public:
    static constexpr const char* SAVE_FILE_NAME = "game_save";
    // The live save manager, once Init has run.
    static engine::Ref<SaveManager> instance;

    bool clearSave = false;       // = false  start from an empty database, leaving the file to be overwritten
    bool autoSaveEnabled = true;  // = true   save every autoSaveDelay seconds of real time
    float autoSaveDelay = 60;     // = 60     seconds of real time between autosaves

    SaveManager();
    ~SaveManager() override;

    // Brings the system up: becomes the instance (a second manager removes itself), survives
    // scene changes, loads the file (or starts empty) and starts the autosave loop.
    void Init();

    // The record under a key of save_keys.h; never null. Asking before the database is loaded,
    // or for a key whose cell holds another record type, throws SaveKeyError (with the error logged).
    template <class T>
    std::shared_ptr<T> GetSave(const SaveKey<T>& key) {
        if (!isSaveLoaded_) ThrowNotLoaded();
        return database_.GetSave(key);
    }

    // Writes unless nothing changed (forceSave false and not dirty). With multithreading the
    // write runs on the background writer and the call returns at once.
    void Save(bool forceSave = false, bool multithreading = false);
    void SetDirty() { isDirty_ = true; }
    // Deletes the save file and its backup; the database in memory stays and the next save
    // writes the file again.
    static void DeleteSaveFile();

    bool IsSaveLoaded() const { return isSaveLoaded_; }
    // Also true after a failed write, so that the next save tries again.
    bool IsDirty() const { return isDirty_ || lastWriteFailed_; }
    // Saves that did not reach the disk (failed writes, and every save while saving is off).
    int FailedSaveCount() const { return failedSaves_; }
    // Why nothing can be saved this session, or "" when saving works.
    const std::string& SavingUnavailableReason() const;
    // Raised once, after the file has been read.
    engine::Event<> OnSaveLoaded;

    SaveDatabase& Database() { return database_; }
    static std::string SaveFilePath();
    // Blocks until every background write queued so far is on the disk, and logs how they went.
    void WaitForPendingWrites();

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    [[noreturn]] static void ThrowNotLoaded();
    void InitClear();
    void Load();
    // Logs the outcomes of the writes finished so far.
    void ReportWrites();
    engine::Coroutine AutoSave();

    SaveDatabase database_;
    bool isSaveLoaded_ = false;
    bool isDirty_ = false;
    bool lastWriteFailed_ = false;
    int failedSaves_ = 0;
    std::unique_ptr<SaveFileStore> store_;
};

}  // namespace Halcyon::Save
