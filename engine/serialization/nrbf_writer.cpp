/*
 * Turns a Graph into a byte stream by walking it breadth first from the root. Meeting an object
 * gives it an id and, unless it is a string, a place in a queue; the main loop takes objects off
 * that queue and writes one record for each, which may meet further objects. Ids, libraries and
 * class metadata already written are remembered, so later uses shrink to a number. A library
 * record has to stand between other records, so the code writes the libraries a record needs
 * before it puts down that record's first byte.
 */
#include "engine/serialization/nrbf_writer.h"

#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/serialization/nrbf_records.h"
#include "engine/serialization/utf16.h"

namespace engine::nrbf {
namespace {

using wire::Record;

// Holds the state of one message: the ids, the queue, the known classes and the output all carry
// over from object to object. Write moves the output away and resets nothing, so an instance
// serves for one call.
class Writer {
public:
    explicit Writer(const Graph& graph) : graph_(graph), ids_(graph.objectCount(), 0) {}

    std::vector<std::uint8_t> Write() {
        if (graph_.root().index >= graph_.objectCount()) throw std::invalid_argument("NRBF graph without a root");
        // The root is met before any byte goes out because the header contains its id, which is 1
        // as the first one handed out.
        std::int32_t rootId = Meet(graph_.root());
        // Meet leaves strings out of the queue since they are normally written inline by the value
        // that holds them. A root string has no such holder, so without this line the message
        // would contain no record for it.
        if (std::holds_alternative<StringObject>(graph_.object(graph_.root()))) queue_.push_back(graph_.root());
        PutRecord(Record::SerializedStreamHeader);
        PutInt32(rootId);
        PutInt32(-1);  // header id: no remoting headers
        PutInt32(wire::kMajorVersion);
        PutInt32(wire::kMinorVersion);
        // WriteObject may add to the queue while this runs. The loop still ends on cyclic graphs,
        // because Meet queues an object only when its id is still 0.
        while (!queue_.empty()) {
            ObjectRef next = queue_.front();
            queue_.pop_front();
            WriteObject(next);
        }
        PutRecord(Record::MessageEnd);
        return std::move(out_);
    }

private:
    // --- bytes -------------------------------------------------------------------------------

    void PutByte(std::uint8_t value) { out_.push_back(value); }
    void PutRecord(Record record) { PutByte(static_cast<std::uint8_t>(record)); }

    template <class T>
    void PutRaw(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        // The wire is little-endian, so Int32 1 goes out as 01 00 00 00; a big-endian host has to
        // reverse the bytes first.
        if constexpr (std::endian::native == std::endian::big) {
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
        }
        out_.insert(out_.end(), raw, raw + sizeof(T));
    }
    void PutInt32(std::int32_t value) { PutRaw(value); }

    void PutString(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The length counts bytes, not characters, and goes out in groups of seven bits, lowest
        // first, with the high bit set while more follow. A length of 300 gives AC 02. The
        // do-while makes an empty string still write its single 0 byte.
        do {
            std::uint8_t part = length & 0x7f;
            length >>= 7;
            PutByte(length ? part | 0x80 : part);
        } while (length);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // No length precedes the bytes: the first byte of a UTF-8 sequence tells how many follow.
    void PutChar(char32_t code) {
        std::string utf8;
        AppendUtf8(utf8, code);
        out_.insert(out_.end(), utf8.begin(), utf8.end());
    }

    // --- ids ---------------------------------------------------------------------------------

    // The object's id, handed out (and the object queued) on first meeting.
    std::int32_t Meet(ObjectRef ref, bool* isNew = nullptr) {
        if (ref.index >= ids_.size()) throw std::invalid_argument("NRBF graph refers to a missing object");
        // A reference into ids_, so assigning through it records the id. The vector gets its full
        // size in the constructor and never grows, which keeps the reference valid.
        std::int32_t& id = ids_[ref.index];
        bool first = id == 0;
        if (first) {
            id = nextId_++;
            if (!std::holds_alternative<StringObject>(graph_.object(ref))) queue_.push_back(ref);
        }
        if (isNew) *isNew = first;
        return id;
    }

    // A library's id, writing its record on first use.
    std::int32_t Library(const std::string& name) {
        // Library ids come from the same counter as object ids. For a root class with a library,
        // the root is 1, its library 2, and the next new library or object 3. On first use this
        // appends a whole record, so it must not be called for a new name halfway through another
        // record.
        auto [it, isNew] = libraries_.try_emplace(name, 0);
        if (isNew) {
            it->second = nextId_++;
            PutRecord(Record::BinaryLibrary);
            PutInt32(it->second);
            PutString(name);
        }
        return it->second;
    }

    // Called ahead of a record whose type information will name this library. PutTypeInfo then
    // finds the library known and gets just its id; otherwise the library record would land in the
    // middle of the class or array record.
    void UseLibraryOf(const TypeInfo& type) {
        if (type.binaryType == BinaryType::Class) Library(type.library);
    }

    // Writes what the binary type byte alone leaves open. String, Object, ObjectArray and
    // StringArray fall to the default and add nothing.
    void PutTypeInfo(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: PutByte(static_cast<std::uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: PutString(type.className); break;
            case BinaryType::Class:
                PutString(type.className);
                PutInt32(Library(type.library));
                break;
            default: break;
        }
    }

    // --- objects -----------------------------------------------------------------------------

    void WriteObject(ObjectRef ref) {
        // The id is already set, since an object reaches the queue only after Meet has numbered it
        // and checked its index.
        std::int32_t id = ids_[ref.index];
        std::visit(
            [&](const auto& object) {
                using Kind = std::decay_t<decltype(object)>;
                if constexpr (std::is_same_v<Kind, ClassObject>) WriteClass(id, object);
                else if constexpr (std::is_same_v<Kind, ArrayObject>) WriteArray(id, object);
                else WriteString(id, object);
            },
            graph_.object(ref));
    }

    void WriteString(std::int32_t id, const StringObject& string) {
        PutRecord(Record::BinaryObjectString);
        PutInt32(id);
        PutString(string.value);
    }

    void WriteClass(std::int32_t id, const ClassObject& object) {
        const ClassLayout& layout = graph_.LayoutOf(object);
        // Checked before any byte of this object is written; the value loop below relies on it
        // when it uses one index for both lists.
        if (object.members.size() != layout.members.size()) {
            throw std::invalid_argument("NRBF object of class " + layout.name + " has " +
                                        std::to_string(object.members.size()) + " values for " +
                                        std::to_string(layout.members.size()) + " members");
        }
        bool system = layout.library.empty();
        // The class's own library comes before those of its member types, which fixes the order in
        // which their ids are handed out.
        std::int32_t libraryId = system ? 0 : Library(layout.library);

        auto known = classes_.find(layout.name);
        // A matching name is not enough: ClassWithId makes the values be read by the earlier
        // instance's metadata, so the layouts must be equal too.
        if (known != classes_.end() && graph_.layout(known->second.layout) == layout) {
            PutRecord(Record::ClassWithId);
            PutInt32(id);
            PutInt32(known->second.objectId);
        } else {
            for (const Member& member : layout.members) UseLibraryOf(member.type);
            PutRecord(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
            PutInt32(id);
            PutString(layout.name);
            PutInt32(static_cast<std::int32_t>(layout.members.size()));
            // Three separate passes, because the format groups all names, then all type bytes,
            // then all extra type information, rather than keeping each member's data together.
            for (const Member& member : layout.members) PutString(member.name);
            for (const Member& member : layout.members) PutByte(static_cast<std::uint8_t>(member.type.binaryType));
            for (const Member& member : layout.members) PutTypeInfo(member.type);
            if (!system) PutInt32(libraryId);
            // Keeps the first entry for a name. If a second layout turns up under the same name,
            // its instances get full metadata each time, while those of the first layout still use
            // the short form.
            classes_.try_emplace(layout.name, KnownClass{id, object.layout});
        }
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            const Member& member = layout.members[i];
            if (member.type.binaryType == BinaryType::Primitive) {
                // A member declared primitive has no record tag or type byte, as the metadata
                // already states its type.
                PutUntyped(member.type.primitive, object.members[i], layout.name + "." + member.name);
            } else {
                PutValue(object.members[i]);
            }
        }
    }

    static bool IsArrayType(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::ObjectArray: case BinaryType::StringArray: case BinaryType::PrimitiveArray: return true;
            case BinaryType::Class: case BinaryType::SystemClass: return type.className.ends_with("]");
            default: return false;
        }
    }

    void WriteArray(std::int32_t id, const ArrayObject& array) {
        // Lengths 2 and 3 need six elements, and a length of 0 needs none. An empty list of
        // lengths leaves the product at 1 and would pass with one element, hence its own test.
        std::size_t count = 1;
        for (std::int32_t length : array.lengths) count *= static_cast<std::size_t>(length);
        if (array.lengths.empty() || count != array.elements.size()) {
            throw std::invalid_argument("NRBF array whose lengths do not match its elements");
        }
        const TypeInfo& element = array.element;
        bool single = array.lengths.size() == 1;
        if (single && element.binaryType == BinaryType::Primitive) {
            PutRecord(Record::ArraySinglePrimitive);
            PutInt32(id);
            PutInt32(array.lengths[0]);
            PutByte(static_cast<std::uint8_t>(element.primitive));
        } else if (single && (element.binaryType == BinaryType::String || element.binaryType == BinaryType::Object)) {
            PutRecord(element.binaryType == BinaryType::String ? Record::ArraySingleString : Record::ArraySingleObject);
            PutInt32(id);
            PutInt32(array.lengths[0]);
        } else {
            UseLibraryOf(element);
            PutRecord(Record::BinaryArray);
            PutInt32(id);
            // More than one dimension always gives Rectangular, even when the elements are arrays
            // themselves.
            auto shape = !single ? wire::ArrayShape::Rectangular
                                 : IsArrayType(element) ? wire::ArrayShape::Jagged : wire::ArrayShape::Single;
            PutByte(static_cast<std::uint8_t>(shape));
            PutInt32(static_cast<std::int32_t>(array.lengths.size()));
            for (std::int32_t length : array.lengths) PutInt32(length);
            PutByte(static_cast<std::uint8_t>(element.binaryType));
            PutTypeInfo(element);
        }
        WriteElements(array);
    }

    void WriteElements(const ArrayObject& array) {
        if (array.element.binaryType == BinaryType::Primitive) {
            for (const Value& value : array.elements) PutUntyped(array.element.primitive, value, "array element");
            return;
        }
        // Counts nulls not yet written. The run is flushed before the next non-null value and once
        // more after the loop, for nulls at the end. Three nulls and a reference become one run
        // record of 3 followed by the reference.
        std::size_t nulls = 0;
        for (const Value& value : array.elements) {
            if (std::holds_alternative<Null>(value)) {
                ++nulls;
                continue;
            }
            PutNulls(nulls);
            nulls = 0;
            PutValue(value);
        }
        PutNulls(nulls);
    }

    void PutNulls(std::size_t count) {
        if (count == 0) return;
        if (count == 1) {
            PutRecord(Record::ObjectNull);
        } else if (count < 256) {
            // This form holds the count in one byte, so it covers 2 to 255; from 256 on the Int32
            // form is needed.
            PutRecord(Record::ObjectNullMultiple256);
            PutByte(static_cast<std::uint8_t>(count));
        } else {
            PutRecord(Record::ObjectNullMultiple);
            PutInt32(static_cast<std::int32_t>(count));
        }
    }

    // A value of a member or element not declared primitive: a record of its own.
    void PutValue(const Value& value) {
        if (std::holds_alternative<Null>(value)) {
            PutRecord(Record::ObjectNull);
        } else if (const auto* ref = std::get_if<ObjectRef>(&value)) {
            bool isNew = false;
            std::int32_t id = Meet(*ref, &isNew);
            // A string met for the first time is written here in full. Any other object gets only
            // a reference, even when new, and its record follows once the queue reaches it, so
            // references may point forward or back to the object itself.
            const auto* string = std::get_if<StringObject>(&graph_.object(*ref));
            if (string && isNew) {
                WriteString(id, *string);
            } else {
                PutRecord(Record::MemberReference);
                PutInt32(id);
            }
        } else {
            // A primitive in a slot not declared primitive carries its own type byte, since
            // nothing else in the stream tells its type.
            PrimitiveType type = PrimitiveTypeOf(value);
            PutRecord(Record::MemberPrimitiveTyped);
            PutByte(static_cast<std::uint8_t>(type));
            PutUntyped(type, value, "boxed value");
        }
    }

    // By the index of the value's alternative; only for primitive values.
    static PrimitiveType PrimitiveTypeOf(const Value& value) {
        static_assert(std::variant_size_v<Value> == 17 && std::is_same_v<std::variant_alternative_t<15, Value>, DateTime>);
        // Entries must follow the order of Value's alternatives. Index 16 has no entry and Null's
        // is a filler, so callers rule out ObjectRef and Null first.
        static constexpr PrimitiveType kByIndex[] = {
            PrimitiveType::Boolean /* Null: unused */, PrimitiveType::Boolean, PrimitiveType::Byte,
            PrimitiveType::SByte, PrimitiveType::Char, PrimitiveType::Int16, PrimitiveType::UInt16,
            PrimitiveType::Int32, PrimitiveType::UInt32, PrimitiveType::Int64, PrimitiveType::UInt64,
            PrimitiveType::Single, PrimitiveType::Double, PrimitiveType::Decimal, PrimitiveType::TimeSpan,
            PrimitiveType::DateTime};
        return kByIndex[value.index()];
    }

    void PutUntyped(PrimitiveType type, const Value& value, const std::string& where) {
        // The two holds_alternative tests must come before the table lookup, which has no
        // meaningful answer for these kinds.
        if (std::holds_alternative<Null>(value) || std::holds_alternative<ObjectRef>(value) ||
            PrimitiveTypeOf(value) != type) {
            throw std::invalid_argument("NRBF value of " + where + " does not match its declared primitive type");
        }
        // Null and ObjectRef match no branch below; the check above has already thrown for them.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) PutByte(v ? 1 : 0);
                else if constexpr (std::is_same_v<T, Char>) PutChar(v.codePoint);
                else if constexpr (std::is_same_v<T, Decimal>) PutString(v.text);
                else if constexpr (std::is_same_v<T, TimeSpan>) PutRaw(v.ticks);
                else if constexpr (std::is_same_v<T, DateTime>) PutRaw(v.raw);
                else if constexpr (std::is_arithmetic_v<T>) PutRaw(v);
            },
            value);
    }

    struct KnownClass {
        // Id of the instance whose record carried the metadata, which later ClassWithId records
        // name.
        std::int32_t objectId;
        std::uint32_t layout;
    };

    const Graph& graph_;
    std::vector<std::int32_t> ids_;  // by graph index; 0 = not met yet
    std::int32_t nextId_ = 1;
    // Objects that have an id but no record yet.
    std::deque<ObjectRef> queue_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, KnownClass> classes_;  // class name -> first instance written
    std::vector<std::uint8_t> out_;
};

}  // namespace

// A new Writer for each call starts ids at 1 again. If it throws, the partial output is dropped
// with it.
std::vector<std::uint8_t> WriteNrbf(const Graph& graph) { return Writer(graph).Write(); }

}  // namespace engine::nrbf
