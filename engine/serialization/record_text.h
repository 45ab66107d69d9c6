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
// Fields) and std::vector of any of these.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FieldVisitor;

template <class R>
concept Record = requires(R& record, FieldVisitor& visitor) { record.Fields(visitor); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // A null name is an element of the list being visited.
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::int32_t& value) = 0;
    virtual void Field(const char* name, std::int64_t& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;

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
