/*
 * Drives the preferences store through its file: values set in one store are saved and read by
 * another, and bad content or a blocked path is put on disk to see how the store copes. Expected
 * errors are caught with LogCapture while console output is switched off, and it is switched on
 * again before the checks.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "tests/engine/platform/temp_directory.h"

namespace engine {
namespace {

TEST(PreferencesTest, SavedValuesComeBackInANewStore) {
    testing::TempDirectory dir;
    Preferences first(dir / Preferences::kFileName);
    EXPECT_FALSE(first.HasKey("has_launched"));
    first.SetInt("has_launched", 1);
    first.SetString("name", "a \"quoted\" text");
    ASSERT_TRUE(first.Save());

    // The first store is still alive here, so the values must come from what Save() wrote and not
    // from anything done at its destruction. The quotes in the name test the escaping both ways.
    Preferences second(dir / Preferences::kFileName);
    EXPECT_EQ(second.GetInt("has_launched"), 1);
    EXPECT_EQ(second.GetString("name"), "a \"quoted\" text");
    second.DeleteKey("name");
    EXPECT_FALSE(second.HasKey("name"));
}

TEST(PreferencesTest, IntegersFallBackWhenTheTextIsNotAWholeNumber) {
    testing::TempDirectory dir;
    Preferences prefs(dir / Preferences::kFileName);
    // No digits, trailing text, no number at all, and a value beyond a 32-bit int. The fallback -7
    // cannot be mistaken for a parsed prefix such as 12 or for a plain 0.
    for (const char* text : {"", "12x", "x", "99999999999"}) {
        prefs.SetString("n", text);
        EXPECT_EQ(prefs.GetInt("n", -7), -7) << text;
    }
    prefs.SetString("n", "-42");
    EXPECT_EQ(prefs.GetInt("n", -7), -42);
}

TEST(PreferencesTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // A cut object, an array at the root, and well-formed JSON whose value is a bare number: the
    // last is refused as a whole too, so has_launched is absent afterwards.
    for (const char* content : {"{\"has_launched\": ", "[1, 2]", "{\"has_launched\": 1}"}) {
        testing::TempDirectory dir;
        testing::WriteText(dir / Preferences::kFileName, content);
        Log::SetConsoleEnabled(false);
        LogCapture log;
        Preferences prefs(dir / Preferences::kFileName);
        Log::SetConsoleEnabled(true);
        EXPECT_FALSE(prefs.HasKey("has_launched")) << content;
        EXPECT_TRUE(log.Contains("preferences.json", LogLevel::Error)) << content;
        EXPECT_TRUE(FileExists(dir / "preferences.json.unreadable-1")) << content;
        // With the bad file moved away, the path is free for a new one.
        EXPECT_TRUE(prefs.Save());
    }
}

TEST(PreferencesTest, AFailedWriteIsReportedAndKeepsTheValues) {
    testing::TempDirectory dir;
    Preferences prefs(dir / Preferences::kFileName);
    // Made after the store is constructed, so loading meets no file and the failure comes from
    // Save() alone.
    std::filesystem::create_directory(dir / Preferences::kFileName);  // a directory is in the way
    Log::SetConsoleEnabled(false);
    LogCapture log;
    prefs.SetInt("has_launched", 1);
    EXPECT_FALSE(prefs.Save());
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("Preferences not saved", LogLevel::Error));
    EXPECT_EQ(prefs.GetInt("has_launched"), 1);
}

}  // namespace
}  // namespace engine
