/*
 * Turns a save file into JSON text. DumpSave reads the database, returns 1 with a message when
 * that fails, and otherwise has DescribeCell build an entry for each cell. The document is
 * complete before anything is printed, so a failed read leaves the output stream untouched.
 */
#include "tools/save_dump.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "game/foundation/save/save_database.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/serialization_helper.h"

namespace Halcyon::Tools {
namespace {

using Json = nlohmann::ordered_json;

Json DescribeCell(const Save::SaveCell& cell) {
    Json entry = {{"hash", cell.Hash()}};
    if (auto key = Save::SaveKeyName(cell.Hash())) entry["key"] = *key;
    // Caught per cell, so one broken record does not keep the others from being dumped.
    try {
        entry["json"] = Json::parse(cell.json());
    } catch (const Json::parse_error& error) {
        entry["json"] = cell.json();
        entry["error"] = std::string("not valid JSON: ") + error.what();
    }
    return entry;
}

}  // namespace

int DumpSave(const std::string& path, std::ostream& out, std::ostream& err) {
    auto read = Save::SerializationHelper::TryBinaryDeserializeFromPath<Save::SaveDatabase>(path);
    switch (read.status) {
        case Save::ReadStatus::Missing: err << "error: there is no file '" << path << "'\n"; return 1;
        case Save::ReadStatus::Unreadable:
            err << "error: '" << path << "' is not a readable save file: " << read.error << "\n";
            return 1;
        case Save::ReadStatus::Read: break;
    }
    Json cells = Json::array();
    for (const auto& cell : read.value.saveCells) cells.push_back(DescribeCell(*cell));
    Json dump = {{"versionId", read.value.versionId ? Json(*read.value.versionId) : Json(nullptr)}, {"cells", cells}};
    // A record kept as raw text may hold invalid UTF-8; `replace` prints U+FFFD for it, where the
    // default handler would throw.
    out << dump.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace Halcyon::Tools
