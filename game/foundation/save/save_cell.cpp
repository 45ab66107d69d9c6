#include "game/foundation/save/save_cell.h"

#include "engine/core/log.h"

namespace Halcyon::Save {

SaveCell::SaveCell(std::int32_t hash, std::shared_ptr<ISave> save)
    : hash_(hash), save_(std::move(save)), isReassembled_(true) {}

SaveCell::SaveCell(std::int32_t hash, std::string json, bool isReassembled)
    : hash_(hash), json_(std::move(json)), isReassembled_(isReassembled) {}

SaveCell SaveCell::FromText(std::int32_t hash, std::string json, bool isReassembled) {
    return SaveCell(hash, std::move(json), isReassembled);
}

void SaveCell::Flush() {
    if (save_) save_->Flush();
    if (isReassembled_ && save_) json_ = engine::ToRecordText(*save_);
}

void SaveCell::ReadInto(ISave& record) const {
    if (json_.empty()) return;  // a null text in the file: nothing stored yet
    std::string where = "Save record " + std::to_string(hash_);
    try {
        for (const std::string& problem : engine::ReadRecordText(json_, record)) {
            engine::Log::Warning(where + ": " + problem + "; the default is kept");
        }
    } catch (const engine::RecordTextError& error) {
        engine::Log::Error(where + " could not be read (" + error.what() + "); it starts from its defaults. Its text was: " +
                           json_);
    }
}

}  // namespace Halcyon::Save
