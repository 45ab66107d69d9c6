#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits: how the save system recognises the file
// it wrote last.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace engine
