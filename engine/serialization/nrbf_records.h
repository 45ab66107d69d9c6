/*
 * Puts names to the byte values that tag records and array shapes on the wire, and adds two
 * compile-time helpers that size a primitive and test whether a raw byte denotes one.
 */
#pragma once
// Wire constants shared by the MS-NRBF reader and writer (internal to this module).

#include <cstdint>

#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf::wire {

// RecordTypeEnumeration.
enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// BinaryArrayTypeEnumeration.
enum class ArrayShape : std::uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

// Written as two Int32 values, major first, right after the root and header ids in the stream
// header.
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// Bytes a primitive takes on the wire; 0 for the variable-length ones (Char, Decimal).
constexpr int FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
        case PrimitiveType::Char: case PrimitiveType::Decimal: return 0;
    }
    // Reached by a value that no case names. The 0 then looks the same as variable length, so a
    // byte taken from input needs IsPrimitiveType before it is cast and sized.
    return 0;
}

// Accepts 1 to 3 and 5 to 16; 0, 4 and everything from 17 up are refused.
constexpr bool IsPrimitiveType(std::uint8_t value) {
    return value >= 1 && value <= 16 && value != 4;
}

}  // namespace engine::nrbf::wire
