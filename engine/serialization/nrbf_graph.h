#pragma once
// An object graph in the terms of the .NET Remoting Binary Format (MS-NRBF): what ReadNrbf
// produces and WriteNrbf lays out. Objects (strings, class instances, arrays) live in the graph
// and refer to each other by index, so shared references and cycles need no ownership rules.
// Identity is the index: a string or object reached twice is one object, written once and then
// referenced, as .NET's own writer does. Class layouts (name, library, typed members) are shared
// by every instance of the class.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Wire values of the format's PrimitiveTypeEnumeration.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
    SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
};

// Wire values of the format's BinaryTypeEnumeration: how a member or element type is declared.
enum class BinaryType : std::uint8_t {
    Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4,
    ObjectArray = 5, StringArray = 6, PrimitiveArray = 7,
};

// The declared type of a class member or of an array's elements.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // = only read for Primitive and PrimitiveArray
    std::string className;                            // = only for SystemClass and Class
    std::string library;                              // = only for Class: the library's display name

    static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, {}, {}, {}}; }
    static TypeInfo Object() { return {BinaryType::Object, {}, {}, {}}; }
    static TypeInfo SystemClass(std::string name) { return {BinaryType::SystemClass, {}, std::move(name), {}}; }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, {}, std::move(name), std::move(library)};
    }
    bool operator==(const TypeInfo&) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;
    bool operator==(const Member&) const = default;
};

struct ClassLayout {
    std::string name;
    std::string library;  // = empty: a system class, written without a library record
    std::vector<Member> members;
    bool operator==(const ClassLayout&) const = default;
};

struct ObjectRef {
    std::uint32_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};
struct Char {
    char32_t codePoint = 0;
    bool operator==(const Char&) const = default;
};
// .NET writes a decimal as its invariant text; it is kept as that text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits, the kind (unspecified, UTC, local) in the top two, as on the wire.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// A member or element value: null, a primitive, or a reference to an object of the graph.
using Value = std::variant<Null, bool, std::uint8_t, std::int8_t, Char, std::int16_t, std::uint16_t,
                           std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                           Decimal, TimeSpan, DateTime, ObjectRef>;

struct StringObject {
    std::string value;  // UTF-8
};
struct ClassObject {
    std::uint32_t layout = 0;
    std::vector<Value> members;  // in the layout's member order
};
struct ArrayObject {
    TypeInfo element;
    std::vector<std::int32_t> lengths;  // one per dimension
    std::vector<Value> elements;        // row-major
};
using Object = std::variant<StringObject, ClassObject, ArrayObject>;

class Graph {
public:
    std::uint32_t AddLayout(ClassLayout layout);
    ObjectRef AddString(std::string value);
    ObjectRef AddClass(std::uint32_t layout, std::vector<Value> members);
    // A single-dimension array.
    ObjectRef AddArray(TypeInfo element, std::vector<Value> elements);
    ObjectRef Add(Object object);
    void SetRoot(ObjectRef root) { root_ = root; }

    ObjectRef root() const { return root_; }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t layoutCount() const { return layouts_.size(); }
    const Object& object(ObjectRef ref) const { return objects_.at(ref.index); }
    Object& object(ObjectRef ref) { return objects_.at(ref.index); }
    const ClassLayout& layout(std::uint32_t index) const { return layouts_.at(index); }

    // Typed views of a value: null unless the value refers to an object of that kind.
    const StringObject* AsString(const Value& value) const;
    const ClassObject* AsClass(const Value& value) const;
    const ArrayObject* AsArray(const Value& value) const;
    const ClassLayout& LayoutOf(const ClassObject& object) const { return layout(object.layout); }
    // The value of a named member, or null when the class has no such member.
    const Value* FindMember(const ClassObject& object, std::string_view name) const;

private:
    std::vector<ClassLayout> layouts_;
    std::vector<Object> objects_;
    ObjectRef root_;
};

}  // namespace engine::nrbf
