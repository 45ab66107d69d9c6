#pragma once
// `halcyon --dump-save FILE`: prints a save file's database as JSON, one entry per cell with its
// `hash`, its `key` (when the hash is one of the game's save keys) and its record text parsed as
// `json` (a text that does not parse is shown as it is, with the reason under `error`).

#include <iosfwd>
#include <string>

namespace Halcyon::Tools {

// 0 when the file was read and printed; otherwise 1, with a message on `err` naming the file and
// what is wrong with it.
int DumpSave(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace Halcyon::Tools
