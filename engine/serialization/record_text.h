#pragma once
// Record texts: a record's persisted fields as compact JSON, members named as the fields and in
// the order the record declares them, floats printed the shortest way that reads back the same
// float (12.5, not 12.500000001). Reading is forgiving, as stored data must be: members missing
// from the text keep the record's defaults, unknown members are ignored, and a member whose value
// has the wrong type keeps its default and is reported. Only text that is not a JSON object is
// refused (RecordTextError).
//
// A record declares its fields once, in one function that serves both directions:
//
//   struct CurrencySave {
//       int amount = 0;
//       std::vector<int> history;
//       void Fields(engine::FieldVisitor& f) { f.Field("amount", amount); f.Field("history", history); }
//   };
//   std::string text = engine::ToRecordText(save);  // {"amount":150,"history":[]}
//   engine::ReadRecordText(text, save);            // fills what the text holds
//
// Fields may be bool, int32, int64, float, double, std::string, nested records (anything with
// Fields), std::vector of any of these, enumerations, and the engine's Vector2, Vector3 and Color
// (as objects of their components, {"x":..,"y":..} and {"r":..,"g":..,"b":..,"a":..}).
//
// An enumeration E is stored by its number. Its names, which design data may use instead, come
// from a function found next to E: `std::span<const engine::EnumName> EnumNames(E)`.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/vector_math.h"

namespace engine {

class FieldVisitor;

struct EnumName {
    const char* name;
    std::int32_t value;
};

template <class R>
concept Record = requires(R& record, FieldVisitor& visitor) { record.Fields(visitor); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // A null name is an element of the list being visited.
    // Whether the text being read has a member of that name in the record being visited, so a
    // record can still read a member under a name it had before; writers answer false.
    virtual bool Holds(const char* /*name*/) const { return false; }

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::int32_t& value) = 0;
    virtual void Field(const char* name, std::int64_t& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;

    template <class E>
        requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        auto number = static_cast<std::int32_t>(value);
        EnumField(name, number, EnumNames(E{}));
        value = static_cast<E>(number);
    }

    void Field(const char* name, Vector2& v) {
        if (!BeginRecord(name)) return;
        Field("x", v.x);
        Field("y", v.y);
        EndRecord();
    }
    void Field(const char* name, Vector3& v) {
        if (!BeginRecord(name)) return;
        Field("x", v.x);
        Field("y", v.y);
        Field("z", v.z);
        EndRecord();
    }
    virtual void Field(const char* name, Color& c) {
        if (!BeginRecord(name)) return;
        Field("r", c.r);
        Field("g", c.g);
        Field("b", c.b);
        Field("a", c.a);
        EndRecord();
    }

    template <Record R>
    void Field(const char* name, R& record) {
        if (!BeginRecord(name)) return;
        record.Fields(*this);
        EndRecord();
    }

    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        std::size_t count = BeginList(name, list.size());
        if (count == kAbsent) return;
        list.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            T element = std::move(list[i]);  // by value, so std::vector<bool> works too
            Field(nullptr, element);
            list[i] = std::move(element);
        }
        EndList();
    }

protected:
    // Save texts keep enumerations as numbers; readers of design data also accept the names.
    virtual void EnumField(const char* name, std::int32_t& value, std::span<const EnumName> /*names*/) {
        Field(name, value);
    }
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    // The number of elements to visit, or kAbsent to leave the list as it is.
    virtual std::size_t BeginList(const char* name, std::size_t currentSize) = 0;
    virtual void EndList() = 0;
    // False to leave the nested record as it is.
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
};

class RecordTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
class RecordRef {
public:
    virtual void Fields(FieldVisitor& visitor) = 0;

protected:
    ~RecordRef() = default;
};
template <class R>
class RecordRefOf final : public RecordRef {
public:
    explicit RecordRefOf(R& record) : record_(record) {}
    void Fields(FieldVisitor& visitor) override { record_.Fields(visitor); }

private:
    R& record_;
};
std::string WriteRecordText(RecordRef& record);
std::vector<std::string> ReadRecordText(std::string_view text, RecordRef& record);
}  // namespace detail

// Not const: the same Fields() function reads and writes.
template <Record R>
std::string ToRecordText(R& record) {
    detail::RecordRefOf<R> ref(record);
    return detail::WriteRecordText(ref);
}

// Fills the record from the text. Returns the members that kept their defaults because their
// value had the wrong type, each as "path: expected ..., found ...".
template <Record R>
std::vector<std::string> ReadRecordText(std::string_view text, R& record) {
    detail::RecordRefOf<R> ref(record);
    return detail::ReadRecordText(text, ref);
}

}  // namespace engine
