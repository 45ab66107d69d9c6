#pragma once
// The .NET-written MS-NRBF files under tests/fixtures/nrbf, for the codec tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::nrbf::testing {

inline std::vector<std::uint8_t> LoadFixture(const std::string& name) {
    std::filesystem::path path = std::filesystem::path(HALCYON_FIXTURES_DIR) / "nrbf" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> FirstBytes(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Where each file's message ends (MessageEnd included), read off the files by hand; what
// follows is stale bytes.
struct FixtureFile {
    const char* name;
    std::size_t messageLength;
};
inline constexpr FixtureFile kDotNetFiles[] = {
    {"empty_string.dat", 158}, {"string_array.dat", 90}, {"primitives.dat", 352}, {"game_data.dat", 2194},
};

}  // namespace engine::nrbf::testing
