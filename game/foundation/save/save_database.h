#pragma once
// SaveDatabase: the root of the save file, a list of cells in order of first creation.
//
// `saveCells` is what the file's reader trusts; `saveCellsList` is the working list, appended to
// as new keys are asked for, and the same cells after a flush. The list keeps .NET's List
// bookkeeping (capacity, modification count) because the file stores it in that form.
//
// The file is one MS-NRBF graph: root class Halcyon.Save.SaveDatabase with members versionId
// (string), saveCells (array of Halcyon.Save.SaveCell) and saveCellsList (a generic List of
// them: _items sized to the capacity with null in the unused slots, _size, _version); each cell
// has hash (Int32), json (String) and the IsReassembled flag (Boolean). Cells are written once
// and shared by the array and the list.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/serialization/nrbf_graph.h"
#include "game/foundation/save/save_cell.h"
#include "game/foundation/save/save_key.h"

namespace Halcyon::Save {

// A growable list of cells that counts capacity and modifications as .NET's List<T> does:
// built from a collection it holds exactly that many, the first append makes room for 4, a full
// list doubles.
class SaveCellList {
public:
    SaveCellList() = default;
    // As .NET's List built from a collection: capacity = count, no modifications yet.
    explicit SaveCellList(std::vector<std::shared_ptr<SaveCell>> cells);
    // The same bookkeeping over other cells (a copy of this list).
    SaveCellList WithItems(std::vector<std::shared_ptr<SaveCell>> cells) const;

    void Add(std::shared_ptr<SaveCell> cell);
    const std::vector<std::shared_ptr<SaveCell>>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    std::int32_t capacity() const { return capacity_; }
    std::int32_t version() const { return version_; }

private:
    std::vector<std::shared_ptr<SaveCell>> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

// The names the file carries that no reader relies on.
struct SaveFileNames {
    std::string library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";  // = Unity's game library
    std::string reassembledMember = "isReassembled";  // = the cell member holding IsReassembled
};

class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record asked for under a key that holds another record type, or before the save is loaded:
// a fault of the program, never a null for the caller to dereference.
class SaveKeyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class SaveDatabase {
public:
    std::optional<std::string> versionId;  // never assigned by the game: null in every file it writes
    std::vector<std::shared_ptr<SaveCell>> saveCells;
    SaveCellList saveCellsList;

    // After loading: every cell carries its stored text only, and the list holds the array's cells.
    void Init();
    // saveCells becomes the list's cells, and each cell flushes in list order.
    void Flush();

    // The one record of the key's type, made with its defaults when the file has none. Never
    // null: a cell that holds another record type throws SaveKeyError.
    template <class T>
    std::shared_ptr<T> GetSave(const SaveKey<T>& key) {
        return GetSave<T>(key.hash(), key.name());
    }
    // The same by bare hash, for tools and tests that make up their own keys.
    template <class T>
    std::shared_ptr<T> GetSave(std::int32_t hash, std::string_view name = {});

    // A copy of what the file holds (texts and flags, no live records), for a worker to write
    // while the main thread carries on.
    SaveDatabase Snapshot() const;

    engine::nrbf::Graph ToGraph(const SaveFileNames& names = {}) const;
    // Throws SaveFormatError when the graph is not a save database.
    static SaveDatabase FromGraph(const engine::nrbf::Graph& graph);

private:
    [[noreturn]] static void ThrowWrongType(std::int32_t hash, std::string_view name);
};

template <class T>
std::shared_ptr<T> SaveDatabase::GetSave(std::int32_t hash, std::string_view name) {
    static_assert(std::is_base_of_v<ISave, T> && std::is_default_constructible_v<T>);
    for (const auto& cell : saveCellsList.items()) {
        if (cell->Hash() != hash) continue;
        if (!cell->IsReassembled()) cell->Reconstruct<T>();
        if (!cell->Save()) cell->SetSave(std::make_shared<T>());
        auto record = std::dynamic_pointer_cast<T>(cell->Save());
        if (!record) ThrowWrongType(hash, name);
        return record;
    }
    auto record = std::make_shared<T>();
    saveCellsList.Add(std::make_shared<SaveCell>(hash, record));
    return record;
}

}  // namespace Halcyon::Save
