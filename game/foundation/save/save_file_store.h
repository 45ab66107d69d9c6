#pragma once
// SaveFileStore: the save file on the disk and the two files kept beside it, `<save>.bak` (the
// previous generation) and `<save>.digest` (the SHA-256 of the last file the game wrote; the
// save file's own bytes stay exactly the format's).
//
// Loading picks the best file and says why:
//  - a save file that reads, and whose every cell text is a JSON object, is used; when its
//    digest is not the one last written, a warning says it changed outside the game;
//  - a file that does not read, is not a regular file (a FIFO, a directory), or holds a cell
//    text that does not parse is damaged: it is kept aside as `<save>.unreadable-<n>` and the
//    backup is used when it is sound; when no sound file is left, the readable cells of the
//    damaged one are kept (the untouched text survives in the file set aside);
//  - a file the process may not read is not damage: both files are left alone and saving is
//    off for the session (see unavailableReason).
//
// Writes run on one background worker, in order. A write whose keys and texts are those of the
// file on the disk is skipped, so the backup is always a generation that differs from the save; and
// the file being replaced becomes the backup only when it holds every record the backup holds.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/save/save_database.h"

namespace engine {
class BackgroundWriter;
}

namespace Halcyon::Save {

struct SaveWriteResult {
    enum class Outcome { Written, Unchanged, Failed };
    Outcome outcome = Outcome::Written;
    std::string message;  // = why it failed, or a problem with the digest file after a good write
};

class SaveFileStore {
public:
    explicit SaveFileStore(std::string path);
    // Finishes every queued write first.
    ~SaveFileStore();
    SaveFileStore(const SaveFileStore&) = delete;
    SaveFileStore& operator=(const SaveFileStore&) = delete;

    // Reads the save (or its backup) as described above, logging what happened. Call once,
    // before the first Write.
    SaveDatabase Load();
    // Tries to create a file beside the save; when that fails, saving is off for the session.
    void CheckWritable();
    // Why nothing can be saved this session, or "" when saving works.
    const std::string& unavailableReason() const { return unavailableReason_; }

    // Queues the encoding and writing of the snapshot; the outcome comes from TakeResults.
    void Write(SaveDatabase snapshot);
    // Queues the deletion of the save, its backup and its digest.
    void DeleteFiles();
    // Blocks until every queued job has finished.
    void WaitIdle();
    // The outcomes of the writes finished since the last call, in order.
    std::vector<SaveWriteResult> TakeResults();

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    std::string digestPath() const { return path_ + ".digest"; }
    // Deletes the three files now; for when no store is live.
    static void DeleteFilesAt(const std::string& path);

private:
    void WarnIfChangedOutside(const std::string& digest) const;
    void TurnSavingOff(const std::string& reason);
    SaveWriteResult WriteNow(const SaveDatabase& snapshot);
    void Finish(SaveWriteResult result);

    std::string path_;
    std::string unavailableReason_;

    // Owned by the worker once loading is done: what the save and the backup on the disk hold.
    std::string fileContent_;  // = the digest of the save's keys and texts
    std::set<std::int32_t> fileCells_;
    std::set<std::int32_t> backupCells_;

    std::mutex resultsMutex_;
    std::vector<SaveWriteResult> results_;
    std::unique_ptr<engine::BackgroundWriter> writer_;  // last: stops before the state it uses
};

}  // namespace Halcyon::Save
