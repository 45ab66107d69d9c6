/*
 * Parses an MS-NRBF byte stream into a Graph in a single forward pass. The header comes first,
 * then top-level records until the end marker; class and array records recurse through their
 * members and elements, and a final step checks that each referenced object was defined. The byte
 * position, the id tables and the remaining element allowance are shared by all the read methods,
 * so the order of calls must follow the order of fields in the stream. Malformed input ends the
 * parse with a FormatError that carries a byte offset.
 */
#include "engine/serialization/nrbf_reader.h"

#include <bit>
#include <cstring>
#include <unordered_map>

#include "engine/serialization/nrbf_records.h"

namespace engine::nrbf {

FormatError::FormatError(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}

namespace {

using wire::Record;

// Every object id met (defined or only referenced) gets its graph slot at first sight, so a
// reference read before its object needs no fix-up later; `defined_` tells the two apart.
class Reader {
public:
    // The limits are held by reference and must outlive the reader. The element budget begins at
    // the full limit and shrinks with each array.
    Reader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : bytes_(bytes), limits_(limits), elementBudget_(limits.maxArrayElements) {}

    // Works once per reader, as Finish moves the graph out. The fixed offsets in the header errors
    // follow the layout: record type at byte 0, root id at 1, header id at 5, major version at 9,
    // minor at 13.
    Graph Read() {
        if (bytes_.empty()) Fail("empty: no MS-NRBF stream", 0);
        if (ReadByte() != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) {
            Fail("not an MS-NRBF stream: it does not begin with a stream header", 0);
        }
        std::int32_t rootId = ReadInt32();
        ReadInt32();  // header id: only meaningful for remoting headers
        // Declarators in one declaration are initialised left to right, so major is read before
        // minor.
        std::int32_t major = ReadInt32(), minor = ReadInt32();
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion) {
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), 9);
        }
        if (rootId == 0) Fail("the stream header names no root object", 1);

        // Only the end marker leaves this loop normally. A stream that stops without one fails in
        // ReadByte, and bytes after the marker are not looked at.
        for (;;) {
            std::size_t at = pos_;
            auto record = static_cast<Record>(ReadByte());
            if (record == Record::MessageEnd) break;
            if (record == Record::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(record)) Fail("record type " + RecordName(record) + " cannot stand on its own", at);
            ReadObject(record, 0, at);
        }
        return Finish(rootId);
    }

private:
    // --- bytes -------------------------------------------------------------------------------

    [[noreturn]] void Fail(const std::string& what, std::size_t at) const { throw FormatError(what, at); }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }

    // Cannot wrap below zero, because pos_ moves forward only after Need has confirmed the bytes
    // are there.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // Comparing with what is left, rather than adding count to pos_, avoids overflow for a huge
    // count.
    void Need(std::size_t count) const {
        if (count > remaining()) {
            Fail("truncated: " + std::to_string(count) + " more bytes needed, " + std::to_string(remaining()) +
                 " left");
        }
    }

    std::uint8_t ReadByte() {
        Need(1);
        return bytes_[pos_++];
    }

    template <class T>
    T ReadRaw() {
        Need(sizeof(T));
        T value;
        // Values sit at arbitrary offsets in the stream, so they are copied out rather than read
        // through a cast pointer that might be misaligned.
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        // The stream is little-endian; only a big-endian host has to reverse the bytes.
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) value = ByteSwap(value);
        return value;
    }

    template <class T>
    static T ByteSwap(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    std::int32_t ReadInt32() { return ReadRaw<std::int32_t>(); }

    // Counts are signed on the wire. Rejecting negative ones here lets callers cast to size_t
    // without getting an enormous number.
    std::int32_t ReadCount(const char* what) {
        std::size_t at = pos_;
        std::int32_t count = ReadInt32();
        if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count), at);
        return count;
    }

    // LengthPrefixedString: a 7-bit encoded length (at most five bytes) and UTF-8 bytes.
    std::string ReadString() {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says that another
        // follows. Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("string length prefix longer than five bytes", at);
            std::uint8_t part = ReadByte();
            length |= static_cast<std::uint32_t>(part & 0x7f) << shift;
            if (!(part & 0x80)) break;
        }
        // The fifth byte can set bit 31: 0x08 there contributes 8 << 28 = 2147483648, one more
        // than a signed 32-bit length can hold.
        if (length > 0x7fffffffu) Fail("string length " + std::to_string(length) + " out of range", at);
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // A .NET Char: one UTF-8 encoded character.
    Char ReadChar() {
        std::size_t at = pos_;
        std::uint8_t lead = ReadByte();
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot begin a character.
        int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) Fail("invalid UTF-8 in a Char value", at);
        // The mask strips the length marker, leaving 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2
        // 82 AC starts with 2, becomes (2 << 6) | 2 = 130, then (130 << 6) | 0x2C = 8364, U+20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = ReadByte();
            if ((next & 0xc0) != 0x80) Fail("invalid UTF-8 in a Char value", at);
            code = (code << 6) | (next & 0x3f);
        }
        return Char{code};
    }

    PrimitiveType ReadPrimitiveType() {
        std::size_t at = pos_;
        std::uint8_t type = ReadByte();
        if (!wire::IsPrimitiveType(type)) Fail("invalid primitive type " + std::to_string(type), at);
        return static_cast<PrimitiveType>(type);
    }

    // Each case reads the exact C++ type, because that type selects the alternative of Value and
    // so preserves the wire type. Widening an Int16 to int32_t, for example, would turn it into an
    // Int32.
    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return ReadByte() != 0;
            case PrimitiveType::Byte: return ReadRaw<std::uint8_t>();
            case PrimitiveType::SByte: return ReadRaw<std::int8_t>();
            case PrimitiveType::Char: return ReadChar();
            case PrimitiveType::Decimal: return Decimal{ReadString()};
            case PrimitiveType::Double: return ReadRaw<double>();
            case PrimitiveType::Single: return ReadRaw<float>();
            case PrimitiveType::Int16: return ReadRaw<std::int16_t>();
            case PrimitiveType::UInt16: return ReadRaw<std::uint16_t>();
            case PrimitiveType::Int32: return ReadRaw<std::int32_t>();
            case PrimitiveType::UInt32: return ReadRaw<std::uint32_t>();
            case PrimitiveType::Int64: return ReadRaw<std::int64_t>();
            case PrimitiveType::UInt64: return ReadRaw<std::uint64_t>();
            case PrimitiveType::TimeSpan: return TimeSpan{ReadRaw<std::int64_t>()};
            case PrimitiveType::DateTime: return DateTime{ReadRaw<std::uint64_t>()};
        }
        Fail("invalid primitive type");
    }

    // --- ids, libraries, layouts -------------------------------------------------------------

    ObjectRef SlotFor(std::int32_t id, std::size_t at) {
        // Zero is the only id refused; negative ids pass.
        if (id == 0) Fail("object id 0 is not valid", at);
        auto [it, isNew] = slots_.try_emplace(id, 0);
        if (isNew) {
            if (graph_.objectCount() >= limits_.maxObjects) {
                Fail("more than " + std::to_string(limits_.maxObjects) + " objects", at);
            }
            // An empty string holds the place until the object is read. The graph, defined_ and
            // ids_ each grow by one entry here and must stay in step, since one index serves all
            // three.
            it->second = graph_.Add(StringObject{}).index;
            defined_.push_back(false);
            ids_.push_back(id);
        }
        return ObjectRef{it->second};
    }

    // Claims the id for an object whose record is being read. If a reference came first, the same
    // slot is returned, so values already pointing at it stay right.
    ObjectRef Define(std::int32_t id, std::size_t at) {
        ObjectRef slot = SlotFor(id, at);
        if (defined_[slot.index]) Fail("object id " + std::to_string(id) + " is defined twice", at);
        defined_[slot.index] = true;
        return slot;
    }

    // Libraries have their own map, so a library id may equal an object id without clashing.
    void ReadLibrary() {
        std::size_t at = pos_;
        std::int32_t id = ReadInt32();
        std::string name = ReadString();
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " is defined twice", at);
        }
    }

    // Unlike object ids, library ids cannot be used ahead of their definition: the library record
    // must have been read already.
    const std::string& LibraryName(std::int32_t id, std::size_t at) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("library id " + std::to_string(id) + " is not defined", at);
        return it->second;
    }

    // Reads the extra data that follows some type bytes: a primitive code, a class name, or a
    // class name and library id. The other types have none, and reading anything for them would
    // put the stream out of step.
    TypeInfo ReadTypeInfo(BinaryType binaryType) {
        TypeInfo info;
        info.binaryType = binaryType;
        switch (binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: info.primitive = ReadPrimitiveType(); break;
            case BinaryType::SystemClass: info.className = ReadString(); break;
            case BinaryType::Class: {
                info.className = ReadString();
                std::size_t at = pos_;
                info.library = LibraryName(ReadInt32(), at);
                break;
            }
            case BinaryType::String: case BinaryType::Object:
            case BinaryType::ObjectArray: case BinaryType::StringArray: break;
        }
        return info;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = pos_;
        std::uint8_t type = ReadByte();
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("invalid member type " + std::to_string(type), at);
        }
        return static_cast<BinaryType>(type);
    }

    // ClassInfo, then (for the typed forms) MemberTypeInfo, then (for user classes) the library id.
    std::uint32_t ReadLayout(Record record, std::int32_t& objectId, std::size_t& idAt) {
        // Passes the object id and its offset back to ReadClass, which defines the object only
        // after the layout is complete.
        idAt = pos_;
        objectId = ReadInt32();
        ClassLayout layout;
        layout.name = ReadString();
        std::int32_t count = ReadCount("member count");
        Need(static_cast<std::size_t>(count));  // every member name takes at least its length byte
        layout.members.resize(static_cast<std::size_t>(count));
        for (auto& member : layout.members) member.name = ReadString();

        // In the untyped forms the members keep TypeInfo's default, Object, so ReadMember expects
        // a full record for each value.
        bool typed = record == Record::ClassWithMembersAndTypes || record == Record::SystemClassWithMembersAndTypes;
        if (typed) {
            std::vector<BinaryType> types(layout.members.size());
            // All the type bytes come first and their extra data afterwards, hence two loops. An
            // Int32 member followed by a String member is stored as 0, 1 and then 8, the primitive
            // code of the first.
            for (auto& type : types) type = ReadBinaryType();
            for (std::size_t i = 0; i < types.size(); ++i) layout.members[i].type = ReadTypeInfo(types[i]);
        }
        if (record == Record::ClassWithMembersAndTypes || record == Record::ClassWithMembers) {
            std::size_t at = pos_;
            layout.library = LibraryName(ReadInt32(), at);
        }
        return graph_.AddLayout(std::move(layout));
    }

    // --- objects and values ------------------------------------------------------------------

    static bool IsObjectRecord(Record record) {
        switch (record) {
            case Record::ClassWithId: case Record::SystemClassWithMembers: case Record::ClassWithMembers:
            case Record::SystemClassWithMembersAndTypes: case Record::ClassWithMembersAndTypes:
            case Record::BinaryObjectString: case Record::BinaryArray: case Record::ArraySinglePrimitive:
            case Record::ArraySingleObject: case Record::ArraySingleString: return true;
            default: return false;
        }
    }

    static std::string RecordName(Record record) { return std::to_string(static_cast<int>(record)); }

    // Depth is 0 for a top-level record and grows by one for each object nested in a member or
    // element. The limit bounds the recursion, and with it the stack that a deeply nested stream
    // can use.
    ObjectRef ReadObject(Record record, std::size_t depth, std::size_t at) {
        if (depth > limits_.maxDepth) Fail("records nested deeper than " + std::to_string(limits_.maxDepth), at);
        switch (record) {
            case Record::BinaryObjectString: {
                std::size_t idAt = pos_;
                std::int32_t id = ReadInt32();
                std::string text = ReadString();
                ObjectRef ref = Define(id, idAt);
                graph_.object(ref) = StringObject{std::move(text)};
                return ref;
            }
            case Record::ArraySinglePrimitive: case Record::ArraySingleObject: case Record::ArraySingleString:
            case Record::BinaryArray: return ReadArray(record, depth);
            default: return ReadClass(record, depth);
        }
    }

    // Reads a class instance, either with a layout of its own or, for ClassWithId, with the layout
    // of an object read earlier.
    ObjectRef ReadClass(Record record, std::size_t depth) {
        std::int32_t id = 0;
        std::size_t idAt = 0;
        std::uint32_t layout = 0;
        if (record == Record::ClassWithId) {
            idAt = pos_;
            id = ReadInt32();
            std::size_t metaAt = pos_;
            std::int32_t metadataId = ReadInt32();
            // The metadata id names an object, not a layout. Instances that borrowed their layout
            // are entered in this map too, so they can serve as the source for later ones.
            auto it = layoutOfObject_.find(metadataId);
            if (it == layoutOfObject_.end()) {
                Fail("class metadata of object id " + std::to_string(metadataId) + " has not been read", metaAt);
            }
            layout = it->second;
        } else {
            layout = ReadLayout(record, id, idAt);
        }
        // The object is defined before its members are read, so that a nested record reusing its
        // id is refused as a duplicate.
        ObjectRef ref = Define(id, idAt);
        // Must also precede the members: in a linked list, the next node nested inside this one
        // may already name this object as its metadata source.
        layoutOfObject_[id] = layout;

        // No reserve: a member count only says what the bytes still have to prove.
        ClassObject object{layout, {}};
        std::size_t count = graph_.layout(layout).members.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The layout vector may grow while members are read: copy what is needed first.
            TypeInfo type = graph_.layout(layout).members[i].type;
            object.members.push_back(ReadMember(type, depth));
        }
        // Stored by looking the slot up again at the end, since nested objects may have grown the
        // graph and moved its storage.
        graph_.object(ref) = std::move(object);
        return ref;
    }

    // A member declared as primitive is stored as bare bytes; all other types start with a record
    // byte. That record, not the declared type, decides what is returned, and no check compares
    // the two.
    Value ReadMember(const TypeInfo& type, std::size_t depth) {
        if (type.binaryType == BinaryType::Primitive) return ReadPrimitive(type.primitive);
        for (;;) {
            std::size_t at = pos_;
            auto record = static_cast<Record>(ReadByte());
            switch (record) {
                // A library record may stand in front of the value it is needed for; it yields no
                // value, so the loop goes on to the next record.
                case Record::BinaryLibrary: ReadLibrary(); continue;
                case Record::ObjectNull: return Null{};
                case Record::MemberReference: {
                    std::size_t idAt = pos_;
                    // The target may come later in the stream. SlotFor reserves its index now, and
                    // Finish rejects the stream if the object never appears.
                    return SlotFor(ReadInt32(), idAt);
                }
                // A primitive in a member not declared as one carries its own type code ahead of
                // its bytes.
                case Record::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveType());
                default:
                    if (!IsObjectRecord(record)) Fail("record type " + RecordName(record) + " cannot hold a value", at);
                    return ReadObject(record, depth + 1, at);
            }
        }
    }

    // Charges an array against the total for the whole stream. With a limit of 100, an array of 60
    // leaves 40, so a following array of 50 fails although it is below the limit by itself.
    void TakeElements(std::size_t count, std::size_t at) {
        CheckElements(count, at);
        elementBudget_ -= count;
    }

    void CheckElements(std::size_t count, std::size_t at) const {
        if (count > elementBudget_) {
            Fail("array of " + std::to_string(count) + " elements exceeds the limit of " +
                     std::to_string(limits_.maxArrayElements) + " array elements in all",
                 at);
        }
    }

    ObjectRef ReadArray(Record record, std::size_t depth) {
        std::size_t idAt = pos_;
        std::int32_t id = ReadInt32();
        ArrayObject array;
        std::size_t count = 0;
        if (record == Record::BinaryArray) {
            count = ReadBinaryArrayHeader(array);
        } else {
            std::size_t lengthAt = pos_;
            std::int32_t length = ReadCount("array length");
            array.lengths = {length};
            count = static_cast<std::size_t>(length);
            // Charged before the elements are read, so an oversized length is refused before
            // memory is set aside for it.
            TakeElements(count, lengthAt);
            // Only the primitive form has a type byte after the length; the string and object
            // forms imply their element type.
            if (record == Record::ArraySinglePrimitive) array.element = TypeInfo::Primitive(ReadPrimitiveType());
            else if (record == Record::ArraySingleString) array.element = TypeInfo::String();
            else array.element = TypeInfo::Object();
        }
        // Claiming the id before the elements are read lets an element that refers back to this
        // array resolve to its slot.
        ObjectRef ref = Define(id, idAt);
        array.elements = ReadElements(array.element, count, depth);
        graph_.object(ref) = std::move(array);
        return ref;
    }

    // Fields are read in wire order: shape, rank, one length per dimension, element type. Returns
    // the total element count.
    std::size_t ReadBinaryArrayHeader(ArrayObject& array) {
        std::size_t shapeAt = pos_;
        auto shape = static_cast<wire::ArrayShape>(ReadByte());
        if (shape == wire::ArrayShape::SingleOffset || shape == wire::ArrayShape::JaggedOffset ||
            shape == wire::ArrayShape::RectangularOffset) {
            Fail("arrays with lower bounds are not supported", shapeAt);
        }
        if (shape > wire::ArrayShape::RectangularOffset) Fail("invalid array shape " + std::to_string(static_cast<int>(shape)), shapeAt);
        std::size_t rankAt = pos_;
        std::int32_t rank = ReadInt32();
        // Only a rectangular array may have more than one dimension; a jagged one has rank 1 and
        // holds its inner arrays as elements.
        if (rank < 1 || rank > 32 || (shape != wire::ArrayShape::Rectangular && rank != 1)) {
            Fail("invalid array rank " + std::to_string(rank), rankAt);
        }
        std::size_t count = 1;
        // Lengths 3 and 4 take count from 1 to 3 to 12. The loop only checks these partial
        // products; the budget is charged once below, with 12. A zero length makes the whole array
        // empty.
        for (std::int32_t i = 0; i < rank; ++i) {
            std::size_t lengthAt = pos_;
            std::int32_t length = ReadCount("array length");
            array.lengths.push_back(length);
            // Checked per dimension, so the product can never overflow.
            count *= static_cast<std::size_t>(length);
            CheckElements(count, lengthAt);
        }
        TakeElements(count, rankAt);
        array.element = ReadTypeInfo(ReadBinaryType());
        return count;
    }

    std::vector<Value> ReadElements(const TypeInfo& type, std::size_t count, std::size_t depth) {
        std::vector<Value> elements;
        if (type.binaryType == BinaryType::Primitive) {
            // Primitive elements are untyped and take at least one byte each.
            int size = wire::FixedSize(type.primitive);
            // Confirms that the bytes can be there before reserving, so a short stream cannot
            // claim a large allocation.
            Need(count * static_cast<std::size_t>(size > 0 ? size : 1));
            elements.reserve(count);
            for (std::size_t i = 0; i < count; ++i) elements.push_back(ReadPrimitive(type.primitive));
            return elements;
        }
        // Elements are counted rather than records, because one null-run record can fill many
        // places.
        while (elements.size() < count) {
            std::size_t at = pos_;
            auto record = static_cast<Record>(ReadByte());
            std::size_t nulls = 0;
            if (record == Record::ObjectNullMultiple256) {
                nulls = ReadByte();
            } else if (record == Record::ObjectNullMultiple) {
                nulls = static_cast<std::size_t>(ReadCount("null count"));
            } else {
                // Steps back over the record byte, as ReadMember reads it itself.
                --pos_;
                elements.push_back(ReadMember(type, depth));
                continue;
            }
            // With 5 elements and 2 already read, a run of 3 fits and a run of 4 fails. A run of
            // zero is refused as well, since it would fill nothing.
            if (nulls == 0 || nulls > count - elements.size()) {
                Fail("run of " + std::to_string(nulls) + " nulls does not fit the array's " +
                         std::to_string(count - elements.size()) + " remaining elements",
                     at);
            }
            elements.resize(elements.size() + nulls, Null{});
        }
        return elements;
    }

    // Runs after the end marker, when no more definitions can arrive. ids_ turns a graph index
    // back into the stream's id for the error message.
    Graph Finish(std::int32_t rootId) {
        for (std::size_t i = 0; i < defined_.size(); ++i) {
            if (!defined_[i]) Fail("object id " + std::to_string(ids_[i]) + " is referenced but never defined");
        }
        // Finding the root in slots_ is enough, because the loop above has established that every
        // slot is defined.
        auto root = slots_.find(rootId);
        if (root == slots_.end()) Fail("the root object id " + std::to_string(rootId) + " is never defined");
        graph_.SetRoot(ObjectRef{root->second});
        // A member is not moved implicitly on return; without std::move the whole graph would be
        // copied.
        return std::move(graph_);
    }

    std::span<const std::uint8_t> bytes_;
    // Offset of the next unread byte, from 0 to the size of bytes_.
    std::size_t pos_ = 0;
    const ReadLimits& limits_;
    // Array elements that may still be read, counted over all arrays of the stream.
    std::size_t elementBudget_;
    Graph graph_;
    std::unordered_map<std::int32_t, std::uint32_t> slots_;           // object id -> graph index
    // False while an id has only been referenced, true once its record has been reached.
    std::vector<bool> defined_;                                        // by graph index
    std::vector<std::int32_t> ids_;                                    // by graph index
    std::unordered_map<std::int32_t, std::string> libraries_;         // library id -> name
    std::unordered_map<std::int32_t, std::uint32_t> layoutOfObject_;  // object id -> its class layout
};

}  // namespace

// Uses a fresh Reader for each call, so no ids or budget carry over from one stream to the next.
Graph ReadNrbf(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Reader(bytes, limits).Read();
}

}  // namespace engine::nrbf
