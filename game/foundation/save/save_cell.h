#pragma once
// SaveCell: one entry of the save database, a record's key hash and its JSON text, plus the live
// record once some part of the game has asked for it. Until then the cell only carries its stored
// text, which is written back byte for byte; from the first request on, the record is the
// authority and its text is made anew at every flush.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/save/i_save.h"

namespace Halcyon::Save {

class SaveCell {
public:
    // A new record, created in this run: the record is the authority.
    SaveCell(std::int32_t hash, std::shared_ptr<ISave> save);
    // A cell read from the file: only its text, until Reconstruct.
    static SaveCell FromText(std::int32_t hash, std::string json, bool isReassembled = false);

    void SetSave(std::shared_ptr<ISave> save) { save_ = std::move(save); }
    // Lets the record copy its working state into its fields, then (if the record is the
    // authority) makes the cell's text from it.
    void Flush();
    // Builds the live record from the text: members the text lacks keep T's defaults. A text
    // that cannot be read is logged (with the text, so nothing is lost) and T starts from its
    // defaults.
    template <class T>
    void Reconstruct() {
        auto record = std::make_shared<T>();
        ReadInto(*record);
        save_ = std::move(record);
        isReassembled_ = true;
    }
    // Why the stored text is not a record's text (not a JSON object), or nothing when it is.
    // A null text in the file (nothing stored yet) is fine.
    std::optional<std::string> TextProblem() const;
    // The cell as the file holds it: same hash, text and flag, no live record.
    SaveCell Detached() const { return FromText(hash_, json_, isReassembled_); }

    std::int32_t Hash() const { return hash_; }
    const std::shared_ptr<ISave>& Save() const { return save_; }
    bool IsReassembled() const { return isReassembled_; }
    const std::string& json() const { return json_; }
    // Drops the live-record flag: what loading does to every stored cell.
    void ResetReassembled() { isReassembled_ = false; }

private:
    SaveCell(std::int32_t hash, std::string json, bool isReassembled);
    void ReadInto(ISave& record) const;

    std::int32_t hash_;
    std::string json_;
    std::shared_ptr<ISave> save_;
    bool isReassembled_;
};

}  // namespace Halcyon::Save
