// Fuzzes the save file reader. Beyond never crashing, hanging or leaking, reading must be
// stable: any graph read writes back to bytes that read and write to the same bytes again, and
// a graph that is a save database keeps its cells through the game's own write and read.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "game/foundation/save/save_database.h"

namespace {

using engine::nrbf::Graph;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckSaveDatabase(const Graph& graph) {
    Halcyon::Save::SaveDatabase database;
    try {
        database = Halcyon::Save::SaveDatabase::FromGraph(graph);
    } catch (const Halcyon::Save::SaveFormatError&) {
        return;
    }
    database.Init();
    database.Flush();
    auto again = Halcyon::Save::SaveDatabase::FromGraph(
        engine::nrbf::ReadNrbf(engine::nrbf::WriteNrbf(database.Snapshot().ToGraph())));
    Check(again.versionId == database.versionId && again.saveCells.size() == database.saveCells.size());
    for (std::size_t i = 0; i < again.saveCells.size(); ++i) {
        Check(again.saveCells[i]->Hash() == database.saveCells[i]->Hash());
        Check(again.saveCells[i]->json() == database.saveCells[i]->json());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Graph graph;
    try {
        graph = engine::nrbf::ReadNrbf(std::span(data, size));
    } catch (const engine::nrbf::FormatError&) {
        return 0;
    }
    // Anything else thrown from here on is a fault and ends the run.
    std::vector<std::uint8_t> written = engine::nrbf::WriteNrbf(graph);
    Check(engine::nrbf::WriteNrbf(engine::nrbf::ReadNrbf(written)) == written);
    CheckSaveDatabase(graph);
    return 0;
}
