#pragma once
// Reads one MS-NRBF message (a .NET BinaryFormatter stream) into a Graph.
//
// Every record kind .NET writes for a data graph is read: libraries, the five class record forms,
// strings, the four array forms (single, jagged and rectangular), typed and untyped primitives,
// references (also forward ones) and the three null forms. Inline class records (value types) are
// read as objects of their own. Reading stops at MessageEnd and ignores what follows: .NET files
// written without truncation carry stale bytes there. Method calls and returns, and arrays with
// lower bounds, are refused.
//
// Malformed, truncated or hostile input ends in FormatError naming what and the byte offset; it
// never crashes, hangs or allocates beyond what the input's size and the limits allow.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf {

struct ReadLimits {
    std::size_t maxObjects = 1u << 20;        // = objects, strings and references to not-yet-read objects
    std::size_t maxArrayElements = 1u << 20;  // = slots of all arrays together (a run of nulls costs 5 bytes)
    std::size_t maxDepth = 64;                // = nesting of inline (value-type) class records
};

class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& what, std::size_t offset);
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

Graph ReadNrbf(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
