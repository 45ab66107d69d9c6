#pragma once
// Writes a Graph as one MS-NRBF message, laid out byte for byte as .NET's BinaryFormatter lays
// out the same graph:
//   - one id counter, from 1, shared by objects, strings and libraries, handed out in the order
//     the writer first meets them: the root, then each object's library and the libraries of its
//     members' types, then its member values in declaration order; objects met as values are
//     queued and written after, first in, first out;
//   - a string is written inline where it is first met and referenced after that;
//   - the first instance of a class carries the full typed metadata, later ones a ClassWithId;
//   - single-dimension arrays of primitives, strings and objects use the short array records,
//     other arrays a BinaryArray; runs of nulls in arrays are compressed as .NET does.
// Class instances are always written as referenced objects (never inline as value types).
// A graph whose values contradict its declared types is a programming error: std::invalid_argument.

#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf {

std::vector<std::uint8_t> WriteNrbf(const Graph& graph);

}  // namespace engine::nrbf
