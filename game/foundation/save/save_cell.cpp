/*
 * Moves a record between its two forms, stored JSON text and live object. Reading fills a record
 * that already has its defaults, and flushing makes the text anew only for a cell whose record has
 * taken over.
 */
#include "game/foundation/save/save_cell.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Halcyon::Save {

// The text stays empty until the first Flush writes it.
SaveCell::SaveCell(std::int32_t hash, std::shared_ptr<ISave> save)
    : hash_(hash), save_(std::move(save)), isReassembled_(true) {}

SaveCell::SaveCell(std::int32_t hash, std::string json, bool isReassembled)
    : hash_(hash), json_(std::move(json)), isReassembled_(isReassembled) {}

SaveCell SaveCell::FromText(std::int32_t hash, std::string json, bool isReassembled) {
    return SaveCell(hash, std::move(json), isReassembled);
}

void SaveCell::Flush() {
    if (save_) save_->Flush();
    // A cell still without a record skips this, which is what keeps its stored text unchanged.
    if (isReassembled_ && save_) json_ = engine::ToRecordText(*save_);
}

std::optional<std::string> SaveCell::TextProblem() const {
    if (json_.empty()) return std::nullopt;
    try {
        if (!nlohmann::json::parse(json_).is_object()) return "the text is not a JSON object";
    } catch (const nlohmann::json::parse_error& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

void SaveCell::ReadInto(ISave& record) const {
    if (json_.empty()) return;  // a null text in the file: nothing stored yet
    std::string where = "Save record " + std::to_string(hash_);
    try {
        for (const std::string& problem : engine::ReadRecordText(json_, record)) {
            engine::Log::Warning(where + ": " + problem + "; the default is kept");
        }
    } catch (const engine::RecordTextError& error) {
        // The text is logged in full because the next Flush replaces it with one made from the
        // defaults.
        engine::Log::Error(where + " could not be read (" + error.what() + "); it starts from its defaults. Its text was: " +
                           json_);
    }
}

}  // namespace Halcyon::Save
