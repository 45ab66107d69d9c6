/*
 * Keeps the save cells and converts them to and from the file's object graph. Loading runs
 * FromGraph, which fills only the array, and then Init, which builds the working list that GetSave
 * searches and extends. Saving runs Flush, which brings the array and the cell texts up to date,
 * and then ToGraph, either directly or on a Snapshot. Array and list hold shared pointers to the
 * same cells, and both the copy and the graph preserve that sharing.
 */
#include "game/foundation/save/save_database.h"

#include <unordered_map>

#include "engine/core/log.h"

namespace Halcyon::Save {
namespace {

namespace nrbf = engine::nrbf;

// Written as the root's class name and compared on reading, so changing it makes existing files
// unreadable.
constexpr const char* kDatabaseClass = "Halcyon.Save.SaveDatabase";
constexpr const char* kCellClass = "Halcyon.Save.SaveCell";

}  // namespace

// items_ is declared before capacity_, so it is already filled when its size is read here.
SaveCellList::SaveCellList(std::vector<std::shared_ptr<SaveCell>> cells)
    : items_(std::move(cells)), capacity_(static_cast<std::int32_t>(items_.size())) {}

SaveCellList SaveCellList::WithItems(std::vector<std::shared_ptr<SaveCell>> cells) const {
    SaveCellList copy(std::move(cells));
    // The constructor has just set capacity to the item count and version to 0; both are put back
    // so that the copy is written with the original's bookkeeping.
    copy.capacity_ = capacity_;
    copy.version_ = version_;
    return copy;
}

void SaveCellList::Add(std::shared_ptr<SaveCell> cell) {
    // Growth happens only when the list is full: one built from 3 cells has capacity 3 and goes to
    // 6 on the next Add, while an empty one goes to 4, then 8.
    if (static_cast<std::int32_t>(items_.size()) == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(cell));
    ++version_;
}

void SaveDatabase::Init() {
    // With the flag off, the first GetSave for a cell rebuilds its record from the stored text.
    for (const auto& cell : saveCells) cell->ResetReassembled();
    saveCellsList = SaveCellList(saveCells);
}

void SaveDatabase::Flush() {
    // Cells created since loading are only in the list, so the array is replaced by it before
    // anything is written.
    saveCells = saveCellsList.items();
    for (const auto& cell : saveCellsList.items()) cell->Flush();
}

void SaveDatabase::ThrowWrongType(std::int32_t hash, std::string_view name) {
    // With the name "gold" and hash 42 the key reads 'gold' (42); without a name it is just 42.
    std::string key = name.empty() ? std::to_string(hash) : "'" + std::string(name) + "' (" + std::to_string(hash) + ")";
    std::string message = "Save record " + key + " was first asked for as another record type; each key holds one record type";
    engine::Log::Error(message);
    throw SaveKeyError(message);
}

SaveDatabase SaveDatabase::Snapshot() const {
    // One copy per cell, so the copy's array and list share their cells as the original's do.
    std::unordered_map<const SaveCell*, std::shared_ptr<SaveCell>> copies;
    copies.reserve(saveCellsList.size());
    auto detached = [&copies](const std::shared_ptr<SaveCell>& cell) {
        // operator[] puts in a null pointer the first time a cell is met, so the cell is detached
        // once and later meetings reuse that copy.
        auto& copy = copies[cell.get()];
        if (!copy) copy = std::make_shared<SaveCell>(cell->Detached());
        return copy;
    };
    SaveDatabase snapshot;
    snapshot.versionId = versionId;
    for (const auto& cell : saveCells) snapshot.saveCells.push_back(detached(cell));
    std::vector<std::shared_ptr<SaveCell>> items;
    items.reserve(saveCellsList.size());
    for (const auto& cell : saveCellsList.items()) items.push_back(detached(cell));
    snapshot.saveCellsList = saveCellsList.WithItems(std::move(items));
    return snapshot;
}

// Call Flush first: this writes the texts, array and list as they stand and does not ask the live
// records for anything.
nrbf::Graph SaveDatabase::ToGraph(const SaveFileNames& names) const {
    using nrbf::PrimitiveType;
    using nrbf::TypeInfo;
    const std::string cellArray = std::string(kCellClass) + "[]";
    const std::string listClass = "System.Collections.Generic.List`1[[" + std::string(kCellClass) + ", " + names.library + "]]";

    nrbf::Graph graph;
    std::uint32_t rootLayout = graph.AddLayout({kDatabaseClass, names.library,
                                                {{"versionId", TypeInfo::String()},
                                                 {"saveCells", TypeInfo::Class(cellArray, names.library)},
                                                 {"saveCellsList", TypeInfo::SystemClass(listClass)}}});
    std::uint32_t listLayout = graph.AddLayout({listClass, "",
                                                {{"_items", TypeInfo::Class(cellArray, names.library)},
                                                 {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                                                 {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}}});
    std::uint32_t cellLayout = graph.AddLayout({kCellClass, names.library,
                                                {{"hash", TypeInfo::Primitive(PrimitiveType::Int32)},
                                                 {"json", TypeInfo::String()},
                                                 {names.reassembledMember, TypeInfo::Primitive(PrimitiveType::Boolean)}}});

    std::unordered_map<const SaveCell*, nrbf::ObjectRef> written;
    auto cellValue = [&](const std::shared_ptr<SaveCell>& cell) -> nrbf::Value {
        // The first meeting adds the cell's text and object to the graph; a later one, from the
        // list after the array, returns the same reference, so no cell is written twice.
        auto [it, isNew] = written.try_emplace(cell.get());
        if (isNew) {
            nrbf::ObjectRef json = graph.AddString(cell->json());
            it->second = graph.AddClass(cellLayout, {cell->Hash(), json, cell->IsReassembled()});
        }
        return it->second;
    };
    const TypeInfo cellType = TypeInfo::Class(kCellClass, names.library);

    std::vector<nrbf::Value> array;
    for (const auto& cell : saveCells) array.push_back(cellValue(cell));
    nrbf::ObjectRef arrayRef = graph.AddArray(cellType, std::move(array));

    // Unused slots stay null: 5 cells at capacity 8 give five references and three nulls. Capacity
    // is never below the size, so the loop stays inside the array.
    std::vector<nrbf::Value> items(static_cast<std::size_t>(saveCellsList.capacity()), nrbf::Null{});
    for (std::size_t i = 0; i < saveCellsList.size(); ++i) items[i] = cellValue(saveCellsList.items()[i]);
    nrbf::ObjectRef itemsRef = graph.AddArray(cellType, std::move(items));
    nrbf::ObjectRef listRef = graph.AddClass(
        listLayout, {itemsRef, static_cast<std::int32_t>(saveCellsList.size()), saveCellsList.version()});

    nrbf::Value version = versionId ? nrbf::Value{graph.AddString(*versionId)} : nrbf::Value{nrbf::Null{}};
    graph.SetRoot(graph.AddClass(rootLayout, {version, arrayRef, listRef}));
    return graph;
}

// Reads versionId and the saveCells array; the stored list is ignored, so the result's own list is
// empty until Init is called.
SaveDatabase SaveDatabase::FromGraph(const nrbf::Graph& graph) {
    const nrbf::ClassObject* root = graph.AsClass(graph.root());
    if (!root || graph.LayoutOf(*root).name != kDatabaseClass) {
        std::string found = root ? "an object of class " + graph.LayoutOf(*root).name : "no class object";
        throw SaveFormatError("the file holds " + found + ", not a " + kDatabaseClass);
    }
    // Dereferences its argument, so callers first make sure that the member was found.
    auto isNull = [](const nrbf::Value* v) { return std::holds_alternative<nrbf::Null>(*v); };

    SaveDatabase database;
    if (const nrbf::Value* version = graph.FindMember(*root, "versionId"); version && !isNull(version)) {
        const nrbf::StringObject* text = graph.AsString(*version);
        if (!text) throw SaveFormatError("the save database's versionId is not a string");
        database.versionId = text->value;
    }
    const nrbf::Value* cells = graph.FindMember(*root, "saveCells");
    if (!cells) throw SaveFormatError("the save database has no saveCells member");
    // A null array means a database without cells, whereas a missing member is a format error.
    if (isNull(cells)) return database;
    const nrbf::ArrayObject* array = graph.AsArray(*cells);
    if (!array) throw SaveFormatError("the save database's saveCells is not an array");

    // The index in error messages is the position in the file's array, counting the null elements
    // that are skipped.
    for (std::size_t i = 0; i < array->elements.size(); ++i) {
        const nrbf::Value& element = array->elements[i];
        if (isNull(&element)) continue;  // nothing to keep
        std::string where = "save cell " + std::to_string(i);
        const nrbf::ClassObject* cell = graph.AsClass(element);
        if (!cell) throw SaveFormatError(where + " is not an object");
        const nrbf::Value* hash = graph.FindMember(*cell, "hash");
        if (!hash || !std::holds_alternative<std::int32_t>(*hash)) throw SaveFormatError(where + " has no Int32 hash");
        const nrbf::Value* json = graph.FindMember(*cell, "json");
        const nrbf::StringObject* text = json ? graph.AsString(*json) : nullptr;
        // Null is accepted and becomes empty text, which later reads as nothing stored; a missing
        // member or a value of another kind is refused.
        if (!json || (!text && !isNull(json))) throw SaveFormatError(where + " has no json text");
        // The stored flag is not read: FromText leaves it false, so the cell starts with its text
        // only.
        database.saveCells.push_back(
            std::make_shared<SaveCell>(SaveCell::FromText(std::get<std::int32_t>(*hash), text ? text->value : "")));
    }
    return database;
}

}  // namespace Halcyon::Save
