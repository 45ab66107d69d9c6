/*
 * Runs the save manager against a real temporary directory and checks the files it leaves, the
 * lines it logs and what a later start reads back. The fixture points the data path at that
 * directory and owns the engine runtime; destroying and rebuilding the runtime stands for a
 * process exit and a new start, while the files stay. A typical test starts a manager, changes
 * records through GetSave, saves, restarts, perhaps damages a file by hand, and starts again.
 * Files are checked through SaveDatabase directly, not through the manager's memory. A manager
 * reference taken before Restart is not used after it.
 */
#include "game/foundation/save/save_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "tests/engine/platform/temp_directory.h"
#include "tests/engine/serialization/nrbf_fixtures.h"
#include "tests/game/foundation/save/test_records.h"

namespace Halcyon::Save {
namespace {

using engine::LogLevel;
using engine::testing::ReadText;
using engine::testing::WriteText;
using testing::Coins;
using testing::kGold;
using testing::kRetired;
using testing::kStage;
using testing::kTempGold;
using testing::Progress;

// With autosave off by default, a test that does not ask for it sees no file written by a timer.
struct ManagerSettings {
    bool clearSave = false;
    bool autoSaveEnabled = false;
    // In seconds; the autosave tests override it with 1 and with 0.
    float autoSaveDelay = 60;
};

class SaveManagerTest : public ::testing::Test {
protected:
    // The data path is switched before the runtime exists, so no manager can start against the
    // directory that was set before.
    void SetUp() override {
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        engine::Log::SetConsoleEnabled(false);
        runtime_.emplace();
    }
    // The runtime goes first: its shutdown finishes pending writes, and these must still land in
    // the temporary directory.
    void TearDown() override {
        runtime_.reset();
        engine::Log::SetConsoleEnabled(true);
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // The settings are assigned between AddComponent and Init because Init does the loading. A
    // manager without Init stays unloaded, which some tests use on purpose by building one by
    // hand.
    SaveManager& StartManager(ManagerSettings settings = {}) {
        engine::GameObject& object = engine::GameObject::Create("Save Manager");
        SaveManager& manager = object.AddComponent<SaveManager>();
        manager.clearSave = settings.clearSave;
        manager.autoSaveEnabled = settings.autoSaveEnabled;
        manager.autoSaveDelay = settings.autoSaveDelay;
        manager.Init();
        return manager;
    }

    // Ends the process (every pending write reaches the disk) and starts a new one.
    void Restart() {
        runtime_.reset();
        runtime_.emplace();
        // Cleared only after the old runtime is gone, so lines logged by its shutdown do not count
        // for the next start.
        log_.Clear();
    }

    std::filesystem::path SavePath() const { return dir_ / "game_save"; }

    // A missing file is an exception, not an empty database, so a check cannot pass by comparing
    // with nothing. In a test body googletest reports it as a failure; the reader thread further
    // down has to catch it itself.
    SaveDatabase ReadSaveFile(const std::filesystem::path& path) const {
        auto bytes = engine::ReadWholeFile(path);
        if (!bytes) throw std::runtime_error("no file " + path.string());
        return SaveDatabase::FromGraph(engine::nrbf::ReadNrbf(*bytes));
    }

    // One text per cell in file order. In these tests that is the order in which the records were
    // first asked for, which is what makes indexes such as [0] and [1] meaningful.
    std::vector<std::string> TextsIn(const std::filesystem::path& path) const {
        std::vector<std::string> texts;
        for (const auto& cell : ReadSaveFile(path).saveCells) texts.push_back(cell->json());
        return texts;
    }

    // A save file of these cells (key, text), written as the game would.
    void WriteSaveFile(const std::filesystem::path& path, std::vector<std::pair<std::string, std::string>> cells) {
        // This goes past the manager: only the given path is written, with no backup and no digest
        // beside it.
        SaveDatabase database;
        for (auto& [key, json] : cells)
            database.saveCellsList.Add(std::make_shared<SaveCell>(SaveCell::FromText(StringHash(key), json)));
        // Has to come before ToGraph: cells are added to saveCellsList, while the readers above
        // look at saveCells.
        database.Flush();
        auto bytes = engine::nrbf::WriteNrbf(database.ToGraph());
        // Built from iterators, so zero bytes inside the binary data do not cut the string short.
        WriteText(path, std::string(bytes.begin(), bytes.end()));
    }

    // Counts log entries, not occurrences within an entry. Contains can only tell whether a line
    // is there; tests that need "exactly once" or "not yet" use this.
    std::size_t LogLines(std::string_view text) const {
        std::size_t count = 0;
        for (const auto& entry : log_.entries()) count += entry.message.find(text) != std::string::npos;
        return count;
    }

    // Members are destroyed in reverse order, so the directory outlives the log capture and the
    // runtime that use it.
    engine::testing::TempDirectory dir_;
    engine::LogCapture log_;
    std::string previousPath_;
    // Optional so that Restart can destroy and rebuild it in the middle of a test.
    std::optional<engine::Runtime> runtime_;
};

// Saves the gold amounts in turn, each as a whole file, so that game_save holds the last and
// game_save.bak the one before.
void SaveInTurn(SaveManager& manager, std::initializer_list<int> amounts) {
    // For example {1, 2} leaves 2 in game_save and 1 in game_save.bak, which is why a test that
    // falls back to the backup expects 1.
    for (int amount : amounts) {
        manager.GetSave(kGold)->amount = amount;
        // Forced, because assigning to a record does not mark the database dirty and a plain Save
        // would write nothing.
        manager.Save(true);
    }
}

TEST_F(SaveManagerTest, FirstStartHasDefaultsAndTheFirstSaveCreatesTheFile) {
    int loadedEvents = 0;
    // Built by hand instead of through StartManager, because the listener must be in place before
    // Init raises the event.
    engine::GameObject& object = engine::GameObject::Create("Save Manager");
    SaveManager& manager = object.AddComponent<SaveManager>();
    manager.autoSaveEnabled = false;
    engine::Subscription counting = manager.OnSaveLoaded.Subscribe([&] { ++loadedEvents; });
    manager.Init();

    EXPECT_TRUE(manager.IsSaveLoaded());
    EXPECT_EQ(loadedEvents, 1);
    // A single line: starting without a file is normal and brings no warning or error.
    EXPECT_EQ(log_.entries().size(), 1u);
    EXPECT_TRUE(log_.Contains("Save file is loaded", LogLevel::Info));
    EXPECT_EQ(SaveManager::instance.get(), &manager);
    EXPECT_EQ(manager.GetSave(kStage)->stage, 1);
    manager.GetSave(kGold)->amount = 150;

    manager.Save(true);
    EXPECT_TRUE(log_.Contains("Save file is updated", LogLevel::Info));
    // The stage cell comes first because it was asked for first. Asking is enough to have it
    // written, here with its default values.
    EXPECT_EQ(TextsIn(SavePath()),
              (std::vector<std::string>{R"({"stage":1,"time":0.0,"levelKeys":[],"levelValues":[]})", R"({"amount":150})"}));
}

TEST_F(SaveManagerTest, ANewProcessGetsBackWhatWasSavedAndKeepsCellsNobodyAskedFor) {
    SaveManager& first = StartManager();
    first.GetSave(kGold)->amount = 150;
    first.GetSave(kRetired)->amount = 9;
    // The second argument sends the write to a background thread, so the 150 read below also shows
    // that Restart waited for it.
    first.Save(true, true);
    Restart();

    SaveManager& second = StartManager();
    EXPECT_EQ(second.GetSave(kGold)->amount, 150);
    second.GetSave(kGold)->amount = 151;
    for (int i = 0; i < 3; ++i) second.Save(true);
    // Gold was asked for first and the retired record second, so the latter is cell 1.
    std::string retired = TextsIn(SavePath())[1];
    EXPECT_EQ(retired, R"({"amount":9})");
    // Nobody asked for this record in the second run, so its cell is still plain text after three
    // saves and went through them unchanged.
    EXPECT_FALSE(second.Database().saveCellsList.items()[1]->IsReassembled());
    EXPECT_EQ(TextsIn(SavePath())[0], R"({"amount":151})");
}

TEST_F(SaveManagerTest, AskingBeforeTheLoadIsAnErrorNotANull) {
    // Init is not called, so there is no database: GetSave has to throw, and even a forced Save
    // has nothing to write.
    SaveManager& manager = engine::GameObject::Create("Save Manager").AddComponent<SaveManager>();
    EXPECT_THROW(manager.GetSave(kGold), SaveKeyError);
    EXPECT_TRUE(log_.Contains("Save file has not been loaded yet", LogLevel::Error));
    manager.Save(true);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "no database, nothing written";
}

// clearSave skips the reading and does not delete. The old 150 stays on the disk until the first
// save of the new database puts 0 in its place, so a session that ends before saving loses
// nothing.
TEST_F(SaveManagerTest, ClearSaveStartsEmptyAndReplacesTheFileAtTheFirstSave) {
    StartManager().GetSave(kGold)->amount = 150;
    SaveManager::instance->Save(true);
    Restart();

    SaveManager& manager = StartManager({.clearSave = true});
    EXPECT_TRUE(log_.Contains("New save file is created", LogLevel::Info));
    EXPECT_FALSE(log_.Contains("Save file is loaded"));
    EXPECT_EQ(manager.GetSave(kGold)->amount, 0);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":150})"}) << "not read, not deleted";
    manager.Save(true);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":0})"});
}

TEST_F(SaveManagerTest, ANonForcedSaveWritesOnlyWhenDirty) {
    SaveManager& manager = StartManager();
    manager.GetSave(kGold)->amount = 1;
    // The start logs a line of its own; clearing it lets the count of zero below speak for the two
    // saves alone.
    log_.Clear();
    manager.Save();
    // The same rule holds for a background save: not forced and not dirty means no write and no
    // log line.
    manager.Save(false, true);
    manager.WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(log_.entries().size(), 0u);

    // The changed amount did not count as dirty until this call. The successful save then clears
    // the flag again.
    manager.SetDirty();
    EXPECT_TRUE(manager.IsDirty());
    manager.Save();
    EXPECT_FALSE(manager.IsDirty());
    EXPECT_TRUE(log_.Contains("Save file is updated", LogLevel::Info));
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":1})"});
}

TEST_F(SaveManagerTest, LosingFocusOrQuittingWritesBeforeReturning) {
    SaveManager& manager = StartManager();
    // The record is changed through this pointer without SetDirty, yet both values reach the file,
    // so focus loss and quit do not rely on the dirty flag.
    auto gold = manager.GetSave(kGold);
    gold->amount = 5;
    runtime_->SetApplicationFocus(false);
    // Read without WaitForPendingWrites: the write has to be finished when the call returns, since
    // the process may not run on afterwards.
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":5})"});
    gold->amount = 6;
    runtime_->SetApplicationFocus(true);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":5})"}) << "gaining focus writes nothing";
    runtime_->Quit();
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":6})"});
}

// Every exit is a focus loss and then a quit: the second write would make the backup a copy of
// the save, and one bad save could not be undone.
TEST_F(SaveManagerTest, AQuitAfterAFocusLossWritesOnceAndTheBackupStaysThePreviousGeneration) {
    SaveManager& manager = StartManager();
    SaveInTurn(manager, {1});
    manager.GetSave(kGold)->amount = 2;
    log_.Clear();
    // Focus loss writes 2 and turns the old file with 1 into the backup. The quit finds nothing
    // new to write; a second write would put 2 into the backup as well.
    runtime_->SetApplicationFocus(false);
    runtime_->Quit();
    EXPECT_EQ(LogLines("Save file is updated"), 1u);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":2})"});
    EXPECT_EQ(TextsIn(dir_ / "game_save.bak"), std::vector<std::string>{R"({"amount":1})"});

    Restart();
    StartManager();  // loading alone changes nothing on the disk
    runtime_->SetApplicationFocus(false);
    runtime_->Quit();
    EXPECT_EQ(TextsIn(dir_ / "game_save.bak"), std::vector<std::string>{R"({"amount":1})"});
}

TEST_F(SaveManagerTest, ABackgroundSaveSaysUpdatedOnlyOnceTheWriteHasSucceeded) {
    SaveManager& manager = StartManager();
    manager.GetSave(kGold)->amount = 1;
    manager.Save(true, true);
    EXPECT_EQ(LogLines("Save file is updated"), 0u) << "the worker's result has not reached the main thread";
    // The success line is logged on the main thread once the worker's result has arrived. Step and
    // WaitForPendingWrites both give it a chance to appear, and the count must still be 1, not 2.
    runtime_->Step(0.01);
    manager.WaitForPendingWrites();
    EXPECT_EQ(LogLines("Save file is updated"), 1u);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":1})"});
}

TEST_F(SaveManagerTest, AutosaveRunsOnRealTimeEvenWhileTheGameIsFrozen) {
    SaveManager& manager = StartManager({.autoSaveEnabled = true, .autoSaveDelay = 1});
    auto gold = manager.GetSave(kGold);
    // A time scale of 0 stops game time, so only a timer on real time can become due.
    engine::Time::SetTimeScale(0);
    // Three frames of 0.25 make 0.75 seconds, short of the 1 second period. The next two bring it
    // to 1.25 and the first autosave writes 7; four more reach 2.25, past the second period, and 8
    // is written.
    for (int frame = 0; frame < 3; ++frame) runtime_->Step(0.25);
    manager.WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the first autosave comes one period after start";
    gold->amount = 7;
    for (int frame = 0; frame < 2; ++frame) runtime_->Step(0.25);
    manager.WaitForPendingWrites();
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":7})"});
    gold->amount = 8;
    for (int frame = 0; frame < 4; ++frame) runtime_->Step(0.25);
    manager.WaitForPendingWrites();
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":8})"});
    EXPECT_EQ(engine::Time::time(), 0.0) << "game time stood still meanwhile";
}

TEST_F(SaveManagerTest, AnAutosavePeriodThatIsNotPositiveTurnsAutosaveOffWithAnError) {
    StartManager({.autoSaveEnabled = true, .autoSaveDelay = 0});
    EXPECT_TRUE(log_.Contains("autoSaveDelay must be a positive number of seconds, not 0.000000", LogLevel::Error));
    // Autosave was asked for, so a zero delay taken as a real period would be due within these
    // frames and leave a file.
    for (int frame = 0; frame < 3; ++frame) runtime_->Step(0.25);
    SaveManager::instance->WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveManagerTest, ASecondManagerRemovesItself) {
    SaveManager& first = StartManager();
    // Held as a Ref because the second manager is destroyed during the test; the Ref then tests
    // false, where a plain reference would dangle. The check comes after a Step, which gives the
    // removal a frame to happen.
    engine::Ref<SaveManager> second = &StartManager();
    runtime_->Step(0.01);
    EXPECT_FALSE(second);
    EXPECT_EQ(SaveManager::instance.get(), &first);
}

TEST_F(SaveManagerTest, AnUnreadableFileIsKeptAsideAndTheBackupLoaded) {
    SaveInTurn(StartManager(), {1, 2});
    Restart();
    // The cut is made in the current save, which holds 2. The backup with 1 stays whole and is
    // what the next start loads.
    std::string damaged = ReadText(SavePath()).substr(0, 100);
    WriteText(SavePath(), damaged);

    SaveManager& manager = StartManager();
    EXPECT_EQ(manager.GetSave(kGold)->amount, 1) << "the previous good file";
    EXPECT_TRUE(log_.Contains("Save file '" + SavePath().string() + "' could not be read: ", LogLevel::Error));
    EXPECT_TRUE(log_.Contains("kept as '" + (dir_ / "game_save.unreadable-1").string() + "'", LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("Loaded the backup save file", LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("Save file is loaded", LogLevel::Info));
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-1"), damaged);

    // Leaves 4 in the save and 3 in the backup, so after the second damage below the backup gives
    // 3. That second file is kept under number 2, because number 1 is taken.
    SaveInTurn(manager, {3, 4});
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-1"), damaged) << "never overwritten by later saves";
    Restart();
    WriteText(SavePath(), "again");
    EXPECT_EQ(StartManager().GetSave(kGold)->amount, 3);
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-2"), "again");
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-1"), damaged);
}

TEST_F(SaveManagerTest, WhenTheBackupFailsTooBothAreKeptAndTheGameStartsEmpty) {
    SaveInTurn(StartManager(), {1, 2});
    Restart();
    WriteText(SavePath(), "garbage");
    WriteText(dir_ / "game_save.bak", "more garbage");

    // Each damaged file is kept under its own name with its own numbering, so both get number 1.
    SaveManager& manager = StartManager();
    EXPECT_EQ(manager.GetSave(kGold)->amount, 0);
    EXPECT_TRUE(log_.Contains("could not be read either", LogLevel::Error));
    EXPECT_TRUE(log_.Contains("Starting with an empty save", LogLevel::Warning));
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-1"), "garbage");
    EXPECT_EQ(ReadText(dir_ / "game_save.bak.unreadable-1"), "more garbage");
    manager.Save(true);
    EXPECT_EQ(TextsIn(SavePath()).size(), 1u);
}

// One flipped brace in one record's text: the whole file is damaged, kept aside, and the
// backup (whose texts parse) is loaded; the exit's saves then never reset the record anywhere.
TEST_F(SaveManagerTest, ACellTextThatDoesNotParseIsADamagedFileAndTheBackupIsLoaded) {
    SaveManager& first = StartManager();
    // Stage is asked for before gold, so it is cell 0 in both files, and both generations hold
    // stage 4.
    first.GetSave(kStage)->stage = 4;
    SaveInTurn(first, {1, 2});
    Restart();
    std::string good = R"({"stage":4,"time":0.0,"levelKeys":[],"levelValues":[]})";
    // The surrounding file is well formed here; only the text inside the first cell is broken, by
    // a closing brace where the opening one belongs. The damage shows only when the cell texts are
    // checked as well.
    WriteSaveFile(SavePath(), {{"Stage", "}\"stage\":4,\"time\":0.0,\"levelKeys\":[],\"levelValues\":[]}"}, {"gold", R"({"amount":2})"}});
    std::string damaged = ReadText(SavePath());

    SaveManager& manager = StartManager();
    EXPECT_TRUE(log_.Contains("the text of save record 'Stage' (-1745385472) does not parse", LogLevel::Error));
    EXPECT_TRUE(log_.Contains("Loaded the backup save file", LogLevel::Warning));
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-1"), damaged);
    EXPECT_EQ(manager.GetSave(kStage)->stage, 4);
    // The damaged file had a readable gold of 2. Getting 1 shows that the backup is taken as a
    // whole and the two files are not mixed record by record.
    EXPECT_EQ(manager.GetSave(kGold)->amount, 1);
    runtime_->SetApplicationFocus(false);
    runtime_->Quit();
    EXPECT_EQ(TextsIn(SavePath())[0], good);
    EXPECT_EQ(TextsIn(dir_ / "game_save.bak")[0], good);
}

TEST_F(SaveManagerTest, WithoutASoundBackupTheReadableRecordsOfADamagedFileAreKept) {
    // No backup exists, so this file is the only source. The stage text lacks its closing brace
    // and falls back to the default 1, while gold is kept at 7.
    WriteSaveFile(SavePath(), {{"Stage", "{\"stage\":4"}, {"gold", R"({"amount":7})"}});
    SaveManager& manager = StartManager();
    EXPECT_EQ(manager.GetSave(kGold)->amount, 7);
    EXPECT_EQ(manager.GetSave(kStage)->stage, 1);
    EXPECT_TRUE(log_.Contains("Keeping the records of", LogLevel::Warning));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "game_save.unreadable-1")) << "the damaged text survives there";
}

// A tool (or a player) removed a record from the save: the backup, which still has it, is
// never replaced by a file without it.
TEST_F(SaveManagerTest, TheBackupIsNeverReplacedByAFileThatLostARecordItHas) {
    SaveManager& first = StartManager();
    first.GetSave(kRetired)->amount = 9;
    SaveInTurn(first, {1, 2});
    Restart();
    WriteSaveFile(SavePath(), {{"gold", R"({"amount":2})"}});
    // By now the backup holds 9 and 1, and the save only gold 2. Replacing the backup as usual
    // would leave it with 3 and without the 9, so it stays as it is while the save itself moves on
    // to 4.
    SaveInTurn(StartManager(), {3, 4});
    EXPECT_EQ(TextsIn(dir_ / "game_save.bak"), (std::vector<std::string>{R"({"amount":9})", R"({"amount":1})"}));
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":4})"});
}

TEST_F(SaveManagerTest, AFileChangedOutsideTheGameIsUsedWithAWarning) {
    SaveInTurn(StartManager(), {150});
    Restart();
    // The control case: an untouched file must not raise the warning.
    StartManager();
    EXPECT_FALSE(log_.Contains("changed outside the game")) << "the file the game wrote";
    Restart();
    std::string bytes = ReadText(SavePath());
    std::size_t at = bytes.find("150");
    ASSERT_NE(at, std::string::npos);
    // Same length, so the sizes stored in the binary format still fit and the file loads; 150
    // becomes 950.
    bytes[at] = '9';  // a flipped byte inside a text that still parses
    // Only game_save is rewritten; game_save.digest stays as the game left it.
    WriteText(SavePath(), bytes);
    SaveManager& manager = StartManager();
    EXPECT_TRUE(log_.Contains("Save file '" + SavePath().string() + "' was changed outside the game", LogLevel::Warning));
    EXPECT_EQ(manager.GetSave(kGold)->amount, 950);
    EXPECT_EQ(ReadText(dir_ / "game_save.digest").size(), 65u) << "64 hex digits and a line end";
}

TEST_F(SaveManagerTest, ASaveFileThatIsNotARegularFileIsSetAsideWithoutWaiting) {
    SaveInTurn(StartManager(), {1, 2});
    Restart();
    std::filesystem::remove(SavePath());
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a manager
    // that simply opened the path would hang here. It has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0);
    SaveManager& manager = StartManager();
    EXPECT_EQ(manager.GetSave(kGold)->amount, 1) << "the backup";
    EXPECT_TRUE(log_.Contains("is not a file", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "game_save.unreadable-1"));
}

// Permission denied is not damage: nothing is moved or replaced, and nothing is saved.
TEST_F(SaveManagerTest, ASaveFileThatMayNotBeReadIsLeftAloneAndSavingIsOff) {
    SaveInTurn(StartManager(), {1, 2});
    Restart();
    std::string save = ReadText(SavePath()), backup = ReadText(dir_ / "game_save.bak");
    // The directory is open to everybody, so the only thing in the way is the save file's own
    // permissions.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
    std::filesystem::permissions(SavePath(), std::filesystem::perms::none);
    {
        // Permission bits do not hold back root, so the manager runs as an ordinary user inside
        // this block. The files are compared after it ends.
        engine::testing::AsOrdinaryUser ordinary;
        SaveManager& manager = StartManager();
        EXPECT_TRUE(log_.Contains("Permission denied", LogLevel::Error));
        EXPECT_NE(manager.SavingUnavailableReason().find("is not damaged"), std::string::npos);
        manager.GetSave(kGold)->amount = 3;
        manager.Save(true);
        runtime_->Quit();
        // The forced save and the quit each count as one failure.
        EXPECT_EQ(manager.FailedSaveCount(), 2);
        EXPECT_TRUE(log_.Contains("Save file is not written", LogLevel::Error));
        EXPECT_FALSE(log_.Contains("Save file is updated"));
    }
    EXPECT_EQ(ReadText(SavePath()), save);
    EXPECT_EQ(ReadText(dir_ / "game_save.bak"), backup);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "game_save.unreadable-1"));
}

TEST_F(SaveManagerTest, ADataDirectoryThatCannotBeWrittenIsFoundAtStart) {
    SaveInTurn(StartManager(), {1});
    Restart();
    // Others may list and read but not write, so loading works and only saving is impossible.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
    engine::testing::AsOrdinaryUser ordinary;
    SaveManager& manager = StartManager();
    EXPECT_EQ(manager.GetSave(kGold)->amount, 1) << "the save still loads";
    EXPECT_NE(manager.SavingUnavailableReason().find("the data directory '" + dir_.path().string() + "' cannot be written"),
              std::string::npos);
    EXPECT_TRUE(log_.Contains("Progress will not be saved this session", LogLevel::Error));
    // Even a background save is counted at once, with no wait, because the start already found
    // that nothing can be written.
    manager.Save(true, true);
    EXPECT_EQ(manager.FailedSaveCount(), 1);
}

TEST_F(SaveManagerTest, DamagedAndForeignFilesNeverCrashTheStart) {
    SaveInTurn(StartManager(), {1});
    std::string good = ReadText(SavePath());
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // A readable object graph of the right format but not a save database, so the check has to go
    // beyond parsing.
    auto fixture = engine::nrbf::testing::LoadFixture("empty_string.dat");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"random", noise},
        {"another program's object graph", std::string(fixture.begin(), fixture.end())},
        {"a text file", R"({"gold":150})"},
    };
    for (const auto& c : cases) {
        Restart();
        // Without a backup the start has nothing to fall back on, which is the path tested here.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir_ / "game_save.bak");
        WriteText(SavePath(), c.bytes);
        SaveManager& manager = StartManager();
        EXPECT_TRUE(manager.IsSaveLoaded()) << c.what;
        EXPECT_EQ(manager.GetSave(kGold)->amount, 0) << c.what;
        EXPECT_EQ(log_.Count(LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log_.Contains("There is no backup save file; starting with an empty save")) << c.what;
        manager.GetSave(kGold)->amount = 1;
        manager.Save(true);
    }
    // Six cases and six kept files: each bad file gets the next free number, the empty one
    // included, and the text file came last.
    EXPECT_EQ(ReadText(dir_ / "game_save.unreadable-6"), R"({"gold":150})");
}

TEST_F(SaveManagerTest, AFailedWriteIsLoggedKeepsTheFileAndIsRetriedByTheNextSave) {
    SaveManager& manager = StartManager();
    SaveInTurn(manager, {1});
    manager.GetSave(kGold)->amount = 2;
    log_.Clear();
    {
        // The limit is far below the size of a save file, so both the direct and the background
        // write fail, much as on a full disk.
        engine::testing::FileSizeLimit diskFull(16);
        manager.Save(true);
        manager.Save(true, true);
        // Waits inside the block; otherwise the background write might run after the limit is
        // lifted and succeed.
        manager.WaitForPendingWrites();
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log_.Contains("Could not write '" + SavePath().string() + "', the previous file is kept", LogLevel::Error));
    EXPECT_EQ(log_.Count(LogLevel::Info), 0u) << "a failure logs only the failure";
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":1})"});
    EXPECT_TRUE(manager.IsDirty());

    manager.Save();  // not forced: the failure left the database dirty
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":2})"});
    EXPECT_FALSE(manager.IsDirty());
}

// Many background saves queued back to back, the main thread changing records and adding cells
// between them, while another thread keeps reading the file: every read is one whole graph,
// and the saves land in order.
TEST_F(SaveManagerTest, OverlappingBackgroundSavesOnlyEverLeaveCompleteFiles) {
    SaveManager& manager = StartManager();
    auto gold = manager.GetSave(kGold);
    // Written before the reader starts, so that its first read finds a file.
    manager.Save(true);

    std::atomic<bool> saving = true;
    std::atomic<int> reads = 0;
    // Written by the reader thread and looked at here only after join, so it needs no lock.
    std::string failure;
    std::thread reader([&] {
        int last = 0;
        // The second condition makes sure of at least one read even if all saves finish first. A
        // failed read leaves the loop through the return.
        while (saving || reads == 0) {
            try {
                SaveDatabase read = ReadSaveFile(SavePath());
                auto coins = std::make_shared<Coins>();
                engine::ReadRecordText(read.saveCells.at(0)->json(), *coins);
                // Equal values are fine, since the same file may be read twice; a smaller one
                // means an older save replaced a newer one.
                if (coins->amount < last) throw std::runtime_error("saves landed out of order");
                last = coins->amount;
            } catch (const std::exception& error) {
                failure = error.what();
                return;
            }
            ++reads;
        }
    });
    for (int i = 1; i <= 300; ++i) {
        gold->amount = i;
        // Every tenth save adds a cell, so the list grows while earlier saves may still be in
        // progress: 300 / 10 = 30 new cells, and with gold 31.
        if (i % 10 == 0) {
            std::string name = "key " + std::to_string(i);
            manager.GetSave(SaveKey<Progress>(name))->stage = i;
        }
        manager.Save(true, true);
    }
    manager.WaitForPendingWrites();
    saving = false;
    reader.join();
    EXPECT_EQ(failure, "");
    EXPECT_GT(reads, 0);
    std::vector<std::string> texts = TextsIn(SavePath());
    ASSERT_EQ(texts.size(), 31u);
    EXPECT_EQ(texts[0], R"({"amount":300})");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(SaveManagerTest, DeletingTheSaveFileLeavesTheDatabaseForTheNextSave) {
    SaveManager& manager = StartManager();
    SaveInTurn(manager, {1, 2});
    // This write may still be under way when the delete starts, and it must not bring the file
    // back afterwards.
    manager.Save(true, true);
    SaveManager::DeleteSaveFile();
    EXPECT_TRUE(log_.Contains("Save file is deleted!", LogLevel::Info));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "game_save.bak")) << "or the next start would bring it back";
    // The records live on in memory, so the next save writes gold 2 again.
    manager.Save(true);
    EXPECT_EQ(TextsIn(SavePath()), std::vector<std::string>{R"({"amount":2})"});
}

}  // namespace
}  // namespace Halcyon::Save
