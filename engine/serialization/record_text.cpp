/*
 * Turns a record's fields into compact JSON text and fills a record back from such text, by
 * running the record's own Fields() over one of two visitors. The writer builds an ordered tree
 * and keeps a stack of pointers to the open containers, innermost on top. The reader walks a
 * parsed tree with a similar stack, whose frames also carry the path for messages and the position
 * in a list. Both rely on FieldVisitor calling the End method after a Begin that was not declined,
 * so that the stacks unwind in step with the nesting.
 */
#include "engine/serialization/record_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// The double nearest the float's shortest decimal form, so that the JSON writer (which prints
// doubles the shortest way) prints 0.1f as 0.1 rather than 0.10000000149011612.
double ShortFloat(float value) {
    char text[32];
    auto printed = std::to_chars(text, text + sizeof text, value);
    double result = value;
    // to_chars writes no terminating zero, so printed.ptr marks where the digits end.
    std::from_chars(text, printed.ptr, result);
    return result;
}

class TextWriter final : public FieldVisitor {
public:
    explicit TextWriter(OrderedJson& root) { stack_.push_back(&root); }

    void Field(const char* name, bool& value) override { Slot(name) = value; }
    // Enumerations arrive here too, as neither visitor overrides EnumField.
    void Field(const char* name, std::int32_t& value) override { Slot(name) = value; }
    void Field(const char* name, std::int64_t& value) override { Slot(name) = value; }
    void Field(const char* name, float& value) override {
        // Non-finite numbers have no JSON form; null reads back as "keep the default".
        if (std::isfinite(value)) Slot(name) = ShortFloat(value);
        else Slot(name) = nullptr;
    }
    void Field(const char* name, double& value) override {
        if (std::isfinite(value)) Slot(name) = value;
        else Slot(name) = nullptr;
    }
    void Field(const char* name, std::string& value) override { Slot(name) = value; }
    using FieldVisitor::Field;

protected:
    std::size_t BeginList(const char* name, std::size_t currentSize) override {
        Push(name, OrderedJson::array());
        // Handing back the list's own size makes the caller's resize change nothing.
        return currentSize;
    }
    void EndList() override { stack_.pop_back(); }
    bool BeginRecord(const char* name) override {
        Push(name, OrderedJson::object());
        return true;
    }
    void EndRecord() override { stack_.pop_back(); }

private:
    // Only the innermost container grows, so pointers to its ancestors stay valid.
    OrderedJson& Slot(const char* name) {
        OrderedJson& top = *stack_.back();
        // A missing member is added at the end, which keeps the order of declaration. A list
        // element has no name and gets a fresh null to be overwritten.
        if (name) return top[name];
        top.push_back(nullptr);
        return top.back();
    }
    void Push(const char* name, OrderedJson value) {
        OrderedJson& slot = Slot(name);
        slot = std::move(value);
        // The address is taken from the tree, not from the parameter, because later fields are
        // written through it.
        stack_.push_back(&slot);
    }

    std::vector<OrderedJson*> stack_;
};

const char* TypeName(const Json& value) {
    // type_name() says just "number" for integers and floats alike.
    if (value.is_number_float()) return "a fractional number";
    return value.type_name();
}

class TextReader final : public FieldVisitor {
public:
    explicit TextReader(const Json& root) { frames_.push_back({&root, {}, 0}); }

    void Field(const char* name, bool& value) override {
        if (const Json* v = Find(name, "a boolean", &Json::is_boolean)) value = v->get<bool>();
    }
    void Field(const char* name, std::int32_t& value) override { Integer(name, value); }
    void Field(const char* name, std::int64_t& value) override { Integer(name, value); }
    void Field(const char* name, float& value) override {
        // Integers pass this test too, so 12 fills a float. The null written for a non-finite
        // value fails it, and so is reported besides leaving the default.
        if (const Json* v = Find(name, "a number", &Json::is_number)) value = v->get<float>();
    }
    void Field(const char* name, double& value) override {
        if (const Json* v = Find(name, "a number", &Json::is_number)) value = v->get<double>();
    }
    void Field(const char* name, std::string& value) override {
        if (const Json* v = Find(name, "a string", &Json::is_string)) value = v->get<std::string>();
    }
    using FieldVisitor::Field;

    std::vector<std::string> problems;

protected:
    std::size_t BeginList(const char* name, std::size_t) override {
        // The path is taken before Find, which steps past a list element: for the first one PathTo
        // gives "[0]" here but would give "[1]" afterwards.
        std::string path = PathTo(name);
        const Json* v = Find(name, "an array", &Json::is_array);
        if (!v) return kAbsent;
        frames_.push_back({v, std::move(path), 0});
        // An empty array returns 0, which empties the record's list, whereas kAbsent leaves the
        // list untouched.
        return v->size();
    }
    void EndList() override { frames_.pop_back(); }
    bool BeginRecord(const char* name) override {
        std::string path = PathTo(name);
        const Json* v = Find(name, "an object", &Json::is_object);
        if (!v) return false;
        frames_.push_back({v, std::move(path), 0});
        return true;
    }
    void EndRecord() override { frames_.pop_back(); }

private:
    struct Frame {
        const Json* node;
        std::string path;
        std::size_t nextElement;  // lists are visited in order
    };

    // The root's path is empty, so a top-level member is just "history", its third element
    // "history[2]" and a field of that element "history[2].amount".
    std::string PathTo(const char* name) const {
        const Frame& top = frames_.back();
        if (name) return top.path.empty() ? name : top.path + "." + name;
        return top.path + "[" + std::to_string(top.nextElement) + "]";
    }

    // The member's value if present and of the expected kind; a wrong kind is reported.
    const Json* Find(const char* name, const char* expected, bool (Json::*isExpected)() const noexcept) {
        std::string path = PathTo(name);
        Frame& top = frames_.back();
        const Json* value = nullptr;
        if (name) {
            auto it = top.node->find(name);
            if (it == top.node->end()) return nullptr;
            value = &*it;
        } else {
            // The position moves on before the kind is checked, so after a wrong element the next
            // call still gets the one following it. It stays in range because BeginList gave the
            // array's size as the count.
            value = &(*top.node)[top.nextElement++];
        }
        if ((value->*isExpected)()) return value;
        problems.push_back(path + ": expected " + expected + ", found " + TypeName(*value));
        return nullptr;
    }

    template <class Int>
    void Integer(const char* name, Int& value) {
        std::string path = PathTo(name);
        // Any number is let through here so that AsInteger can judge range and fraction; a refusal
        // then quotes the value, as in "amount: expected an integer, found 1.5".
        const Json* v = Find(name, "an integer", &Json::is_number);
        if (!v) return;
        if (auto n = AsInteger<Int>(*v)) value = *n;
        else problems.push_back(path + ": expected an integer, found " + v->dump());
    }

    template <class Int>
    static std::optional<Int> AsInteger(const Json& v) {
        using Limits = std::numeric_limits<Int>;
        // The parser stores non-negative integers as unsigned, and is_number_integer() is true for
        // those as well, so this test must come first. For int32, 2147483647 passes and 2147483648
        // gives nullopt.
        if (v.is_number_unsigned()) {
            auto n = v.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(Limits::max())) return static_cast<Int>(n);
        } else if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            if (n >= Limits::min() && n <= Limits::max()) return static_cast<Int>(n);
        } else {
            // An integral value written as 150.0 is accepted; a fraction is not. -min is 2^31
            // or 2^63, exact as a double.
            double n = v.get<double>();
            // The upper bound is strict and made from min because the int64 maximum, 2^63 - 1, has
            // no exact double.
            if (std::trunc(n) == n && n >= static_cast<double>(Limits::min()) && n < -static_cast<double>(Limits::min())) {
                return static_cast<Int>(n);
            }
        }
        return std::nullopt;
    }

    std::vector<Frame> frames_;
};

}  // namespace

namespace detail {

std::string WriteRecordText(RecordRef& record) {
    OrderedJson root = OrderedJson::object();
    TextWriter writer(root);
    record.Fields(writer);
    // The indent of -1 keeps the text on one line. With the replace handler, invalid UTF-8 in a
    // string becomes U+FFFD, where the default handler would throw.
    return root.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::vector<std::string> ReadRecordText(std::string_view text, RecordRef& record) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser's message names the byte where the text went wrong.
        throw RecordTextError(std::string("record text is not valid JSON: ") + error.what());
    }
    // Both refusals come before the record is visited, so it is unchanged when they throw.
    if (!root.is_object()) {
        throw RecordTextError(std::string("record text is not a JSON object but ") + TypeName(root));
    }
    // The reader's frames point into root, which therefore has to outlive it.
    TextReader reader(root);
    record.Fields(reader);
    return std::move(reader.problems);
}

}  // namespace detail
}  // namespace engine
