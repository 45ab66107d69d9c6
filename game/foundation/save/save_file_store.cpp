/*
 * Each file is read by Read, which grades it into a Candidate, and Load chooses between the save
 * and its backup by that grade. Load also records what the disk holds in fileContent_, fileCells_
 * and backupCells_. After that only queued jobs touch these three, so they carry no lock, and Load
 * has to come before the first Write. A write job compares its snapshot with them, writes, then
 * updates them, and its outcome returns to the caller through results_ under the mutex.
 */
#include "game/foundation/save/save_file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/background_writer.h"
#include "engine/platform/digest.h"
#include "engine/platform/files.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "game/foundation/save/save_keys.h"

namespace Halcyon::Save {

namespace {

// One file that may hold the save, as read.
struct Candidate {
    // Unreadable means no database came out of the file; Damaged means one did, but a cell text in
    // it does not parse, so only Damaged leaves records to rescue. Denied stands apart because it
    // says nothing about the content.
    enum class Status { Sound, Missing, Unreadable, Damaged, Denied };
    Status status = Status::Missing;
    SaveDatabase database;  // = empty unless Sound or Damaged
    std::string digest;
    std::string error;  // = why it is not Sound
};
using Status = Candidate::Status;

// A set, because std::includes in WriteNow needs sorted ranges.
std::set<std::int32_t> CellsOf(const SaveDatabase& database) {
    std::set<std::int32_t> cells;
    for (const auto& cell : database.saveCells) cells.insert(cell->Hash());
    return cells;
}

std::string DescribeCell(std::int32_t hash) {
    auto name = SaveKeyName(hash);
    return name ? "'" + std::string(*name) + "' (" + std::to_string(hash) + ")" : std::to_string(hash);
}

// The first cell whose text does not parse, as a reason, or "" when all do.
std::string FirstDamagedCell(const SaveDatabase& database) {
    for (const auto& cell : database.saveCells) {
        // Stops at the first bad cell, so the reason names one even when several are damaged.
        if (auto problem = cell->TextProblem())
            return "the text of save record " + DescribeCell(cell->Hash()) + " does not parse: " + *problem;
    }
    return "";
}

// Renames a damaged file out of the way of the next save, so the player's data survives for
// recovery.
void SetAside(const std::string& path) {
    try {
        std::string aside = engine::MoveAside(path, "unreadable").string();
        engine::Log::Warning("The unreadable file is kept as '" + aside + "'");
    } catch (const engine::FileError& error) {
        // A failed move is only logged, and loading goes on with the file still at its old path.
        engine::Log::Error(std::string("Could not set the unreadable file aside: ") + error.what());
    }
}

// What a save holds that matters, the cells' keys and texts in order: the flags beside them are
// replaced at every load, so a file that differs only in those has nothing new.
std::string ContentDigest(const SaveDatabase& database) {
    std::vector<std::uint8_t> content;
    auto append = [&content](std::uint32_t value) {
        // Low byte first whatever the machine: 0x01020304 is appended as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) content.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    for (const auto& cell : database.saveCells) {
        append(static_cast<std::uint32_t>(cell->Hash()));
        // The length ahead of the text marks where it ends, so the end of one text cannot be
        // confused with the hash of the next cell.
        append(static_cast<std::uint32_t>(cell->json().size()));
        content.insert(content.end(), cell->json().begin(), cell->json().end());
    }
    return engine::Sha256Hex(content);
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Candidate Read(const std::string& path) {
    Candidate file;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = engine::ReadWholeFile(path);
    } catch (const engine::FileError& error) {
        file.status = error.IsPermissionDenied() ? Status::Denied : Status::Unreadable;
        file.error = error.what();
        return file;
    }
    // No bytes and no exception mean there is no such file; the initial status, Missing, stands.
    if (!bytes) return file;
    try {
        // If either step throws, the assignment never happens and the database stays empty.
        file.database = SaveDatabase::FromGraph(engine::nrbf::ReadNrbf(*bytes));
    } catch (const std::exception& error) {
        file.status = Status::Unreadable;
        file.error = error.what();
        return file;
    }
    // Taken over the raw bytes, unlike ContentDigest, because WriteNow records the digest of the
    // bytes it wrote.
    file.digest = engine::Sha256Hex(*bytes);
    file.error = FirstDamagedCell(file.database);
    file.status = file.error.empty() ? Status::Sound : Status::Damaged;
    return file;
}

}  // namespace

SaveFileStore::SaveFileStore(std::string path)
    : path_(std::move(path)), writer_(std::make_unique<engine::BackgroundWriter>()) {}

// Defined here, where BackgroundWriter is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
SaveFileStore::~SaveFileStore() = default;

void SaveFileStore::WarnIfChangedOutside(const std::string& digest) const {
    std::optional<std::vector<std::uint8_t>> recorded;
    try {
        recorded = engine::ReadWholeFile(digestPath(), 1024);
    } catch (const engine::FileError&) {
        return;  // no trustworthy record of the last write: nothing to compare with
    }
    if (!recorded) return;
    // WriteNow ends the record with a newline, which must go before the comparison.
    std::string written(recorded->begin(), recorded->end());
    while (!written.empty() && std::isspace(static_cast<unsigned char>(written.back()))) written.pop_back();
    if (written == digest) return;
    engine::Log::Warning("Save file '" + path_ +
                         "' was changed outside the game since the game last wrote it; it is used as it is");
}

void SaveFileStore::TurnSavingOff(const std::string& reason) {
    // The first reason stays: if Load was denied and CheckWritable then fails too, the second is
    // neither stored nor logged.
    if (!unavailableReason_.empty()) return;
    unavailableReason_ = reason;
    engine::Log::Error("Progress will not be saved this session: " + reason);
}

SaveDatabase SaveFileStore::Load() {
    Candidate save = Read(path_);
    if (save.status == Status::Sound) {
        WarnIfChangedOutside(save.digest);
        fileContent_ = ContentDigest(save.database);
        fileCells_ = CellsOf(save.database);
        // The backup is read even beside a sound save, just to learn which records it holds for
        // the rotation test in WriteNow. If it is missing or unreadable, backupCells_ stays empty
        // and the test passes for any save.
        Candidate backup = Read(backupPath());
        if (backup.status == Status::Sound || backup.status == Status::Damaged) backupCells_ = CellsOf(backup.database);
        return std::move(save.database);
    }
    // Handled before the backup is looked at, so neither file is moved and the session starts
    // empty with saving off.
    if (save.status == Status::Denied) {
        TurnSavingOff("the save file '" + path_ + "' cannot be read (" + save.error +
                      "); it is not damaged and is left as it is, as is its backup");
        return {};
    }
    if (save.status != Status::Missing) {
        engine::Log::Error("Save file '" + path_ + "' could not be read: " + save.error);
        SetAside(path_);
    }

    Candidate backup = Read(backupPath());
    switch (backup.status) {
        case Status::Sound:
            engine::Log::Warning("Loaded the backup save file '" + backupPath() + "' instead");
            // fileContent_ and fileCells_ stay empty, since the loaded records are not those of
            // the file at path_. The next write is therefore never skipped as unchanged, and with
            // no file at path_ it leaves the backup alone; a later write may rotate.
            backupCells_ = CellsOf(backup.database);
            return std::move(backup.database);
        case Status::Denied:
            TurnSavingOff("the backup save file '" + backupPath() + "' cannot be read (" + backup.error +
                          "); it is left as it is");
            // Holds the parsed records if the save was Damaged, and is empty if it was Missing or
            // Unreadable.
            return std::move(save.database);
        case Status::Missing:
            if (save.status == Status::Missing) return {};  // a first start
            break;
        case Status::Unreadable:
        case Status::Damaged:
            engine::Log::Error("The backup save file '" + backupPath() + "' could not be read either: " + backup.error);
            SetAside(backupPath());
            break;
    }
    // No sound file is left: the readable records of a damaged one beat an empty start.
    const Candidate& best = save.status == Status::Damaged ? save : backup;
    // A damaged save is preferred to a damaged backup. The status is tested again because best may
    // be a backup that is missing or unreadable, with no records to keep.
    if (best.status == Status::Damaged) {
        engine::Log::Warning("Keeping the records of '" + (&best == &save ? path_ : backupPath()) +
                             "' that can be read; the damaged ones start from their defaults");
        return SaveDatabase(best.database);
    }
    engine::Log::Warning(backup.status == Status::Missing ? "There is no backup save file; starting with an empty save"
                                                          : "Starting with an empty save");
    return {};
}

void SaveFileStore::CheckWritable() {
    std::string probe = path_ + ".tmp";
    // Opening the existing save would not show that a new file can be created beside it, so a
    // scratch file is created and removed.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::string directory = std::filesystem::path(path_).parent_path().string();
        TurnSavingOff("the data directory '" + directory + "' cannot be written (" + std::strerror(errno) + ")");
        return;
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

void SaveFileStore::Write(SaveDatabase snapshot) {
    // The job owns its snapshot, and its use of this stays valid because writer_ is the first
    // member destroyed.
    writer_->Enqueue([this, snapshot = std::move(snapshot)] { Finish(WriteNow(snapshot)); });
}

SaveWriteResult SaveFileStore::WriteNow(const SaveDatabase& snapshot) {
    using Outcome = SaveWriteResult::Outcome;
    try {
        std::string content = ContentDigest(snapshot);
        // fileContent_ is empty when no usable save was loaded or after a deletion; a real digest
        // never equals that, so even an empty snapshot is then written.
        if (content == fileContent_) return {Outcome::Unchanged, ""};
        std::vector<std::uint8_t> bytes = engine::nrbf::WriteNrbf(snapshot.ToGraph());
        std::string digest = engine::Sha256Hex(bytes);
        std::set<std::int32_t> cells = CellsOf(snapshot);
        // The file replaced becomes the backup only if that loses no record the backup has.
        bool rotate = engine::FileExists(path_) &&
                      std::includes(fileCells_.begin(), fileCells_.end(), backupCells_.begin(), backupCells_.end());
        // With records {1, 2, 3} in the backup and {1, 2} in the file, rotate is false, as 3 would
        // be lost, and no backup path is passed. With {1, 2, 3, 4} in the file it is true.
        engine::WriteFileAtomically(path_, bytes, {.backup = rotate ? backupPath() : ""});
        // The bookkeeping follows the write, so a throw leaves it describing the old file. This
        // line must precede the next, which overwrites fileCells_.
        if (rotate) backupCells_ = fileCells_;
        fileCells_ = std::move(cells);
        fileContent_ = std::move(content);
        // The save is already on the disk here, so a failure below is reported as a message on a
        // Written outcome.
        try {
            engine::WriteFileAtomically(digestPath(), BytesOf(digest + "\n"));
        } catch (const engine::FileError& error) {
            return {Outcome::Written, std::string("the digest of the save could not be kept: ") + error.what()};
        }
        return {Outcome::Written, ""};
    } catch (const std::exception& error) {
        // Encoding errors end here too instead of escaping into the worker. If the write itself
        // failed, fileContent_ is unchanged and the same snapshot is tried again next time.
        return {Outcome::Failed, "Could not write '" + path_ + "', the previous file is kept: " + error.what()};
    }
}

void SaveFileStore::Finish(SaveWriteResult result) {
    // Runs on the worker while TakeResults may run on another thread.
    std::lock_guard lock(resultsMutex_);
    results_.push_back(std::move(result));
}

void SaveFileStore::DeleteFiles() {
    // Queued behind earlier writes, so none of them can bring the files back afterwards.
    writer_->Enqueue([this] {
        DeleteFilesAt(path_);
        // Without this, saving the same records again would count as unchanged and no file would
        // appear.
        fileContent_.clear();
        fileCells_.clear();
        backupCells_.clear();
    });
}

void SaveFileStore::DeleteFilesAt(const std::string& path) {
    // Being static, this spells out the suffixes, which must match backupPath and digestPath. Each
    // file has its own try, so one failure does not keep the others.
    for (const std::string& file : {path, path + ".bak", path + ".digest"}) {
        try {
            engine::DeleteFile(file);
        } catch (const engine::FileError& error) {
            engine::Log::Error(error.what());
        }
    }
}

void SaveFileStore::WaitIdle() { writer_->WaitIdle(); }

std::vector<SaveWriteResult> SaveFileStore::TakeResults() {
    std::lock_guard lock(resultsMutex_);
    // Leaves the list empty, so each outcome is handed out once.
    return std::exchange(results_, {});
}

}  // namespace Halcyon::Save
