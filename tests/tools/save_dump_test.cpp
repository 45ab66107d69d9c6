/*
 * Runs DumpSave on files and checks its three results together: the return code, the text on the
 * output stream and the message on the error stream. One test compares the dump of a readable save
 * as parsed JSON, so spacing and key order do not matter. The other walks through paths that must
 * be refused and expects the output stream to stay empty.
 */
#include "tools/save_dump.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::Tools {
namespace {

std::string Fixture(const std::string& name) { return std::string(HALCYON_FIXTURES_DIR) + "/nrbf/" + name; }

TEST(SaveDump, PrintsEveryCellWithItsKeyAndParsedRecord) {
    std::ostringstream out, err;
    ASSERT_EQ(DumpSave(Fixture("savedb_2cells.bin"), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    nlohmann::json dump = nlohmann::json::parse(out.str());
    // The second hash has no key name, so its entry must lack "key" altogether instead of holding
    // null.
    EXPECT_EQ(dump, nlohmann::json::parse(R"({
        "versionId": "1.0.0",
        "cells": [
            {"hash": -151839020, "key": "gold", "json": {"amount": 150}},
            {"hash": 1234567, "json": {"amount": 75}}
        ]})"));
}

TEST(SaveDump, FailsClearlyOnFilesItCannotRead) {
    engine::testing::TempDirectory dir;
    engine::testing::WriteText(dir / "text", "not a save");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // opening it for reading must not wait for a writer
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "missing").string(), "error: there is no file '" + (dir / "missing").string() + "'"},
        {(dir / "text").string(), "error: '" + (dir / "text").string() + "' is not a readable save file: "},
        {Fixture("empty_string.dat"), "not a Halcyon.Save.SaveDatabase"},
        {dir.path().string(), "is not a file"},
        {(dir / "fifo").string(), "is not a file"},
    };
    // Messages are looked up as substrings, which leaves the reader's own reason after the last
    // colon unchecked.
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(DumpSave(c.path, out, err), 1) << c.path;
        EXPECT_EQ(out.str(), "") << c.path;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace Halcyon::Tools
