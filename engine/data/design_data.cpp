/*
 * Turns JSON design text into records in two passes. LocatingBuilder first builds the tree while
 * the parser runs, then StrictReader walks that tree as the record names its fields through the
 * visitor interface. Both keep a stack of the containers now open, each with its JSON path, so a
 * failure throws a DesignDataError that says where it happened. Reading is strict in both
 * directions: a field the record asks for must be present with the right type, and a member nobody
 * read or allowed is an error too.
 */
#include "engine/data/design_data.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/application.h"
#include "engine/data/design_json.h"

namespace engine {

using Json = nlohmann::json;

// The base class is initialised before the members, so the message is built while file and path
// still hold their text; only then are they moved from.
DesignDataError::DesignDataError(std::string file, std::string path, const std::string& problem)
    : std::runtime_error(file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + problem),
      file_(std::move(file)),
      path_(std::move(path)) {}

namespace detail {

// The fractional test comes first because is_number() is true for fractional values as well.
// Strings are shown quoted through dump(), so an empty one is still visible.
std::string DescribeJsonType(const Json& value) {
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer";
    if (value.is_string()) return "the string " + value.dump();
    if (value.is_null()) return "null";
    return std::string(value.is_object() || value.is_array() ? "an " : "a ") + value.type_name();
}

namespace {

class StrictReader final : public FieldVisitor {
public:
    // Keeps a pointer to root, so the tree must outlive the reader. This first frame stays open
    // until Finish() checks it.
    StrictReader(std::string file, const Json& root, std::string path) : file_(std::move(file)) {
        frames_.push_back({&root, std::move(path), 0, {}});
    }

    void Field(const char* name, bool& value) override { value = Take(name, "a boolean", &Json::is_boolean).get<bool>(); }
    void Field(const char* name, std::int32_t& value) override { value = Integer<std::int32_t>(name); }
    void Field(const char* name, std::int64_t& value) override { value = Integer<std::int64_t>(name); }
    void Field(const char* name, float& value) override {
        // Taken before the read: inside a list Take() moves on to the next element, and a path
        // built afterwards would name that one.
        std::string path = PathTo(name);
        double d = Number(name).get<double>();
        // Checked as a double, because converting a value beyond the float range is undefined.
        // 1e39 is refused, while 0.1 is merely rounded.
        if (std::fabs(d) > double(std::numeric_limits<float>::max()))
            Fail(path, "expected a number that fits in a float, found " + std::to_string(d));
        value = float(d);
    }
    void Field(const char* name, double& value) override { value = Number(name).get<double>(); }
    void Field(const char* name, std::string& value) override {
        value = Take(name, "a string", &Json::is_string).get<std::string>();
    }
    // Colours may also be written "#RRGGBB" or "#RRGGBBAA", as designers copy them.
    void Field(const char* name, Color& c) override {
        const Json& v = Peek(name);
        // Peek() has consumed nothing, so the base class can still read the value in its other
        // form.
        if (!v.is_string()) return FieldVisitor::Field(name, c);
        std::string text = Take(name, "a colour", &Json::is_string).get<std::string>();
        unsigned long rgba = 0;
        // The sizes count the '#'. Checking the digits first matters because std::stoul would
        // accept a sign and stop silently at the first bad character.
        bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                  text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (ok) rgba = std::stoul(text.substr(1), nullptr, 16);
        if (!ok) Fail(PathTo(name), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" or {r,g,b,a}, found \"" + text + "\"");
        // Six digits carry no alpha, so an opaque one is appended: "#102030" becomes 0x102030FF.
        if (text.size() == 7) rgba = (rgba << 8) | 0xFF;
        c = Color::FromHex(uint32_t(rgba));
    }
    using FieldVisitor::Field;
    // Only looks, without marking the member as seen, so a member that is tested but never read
    // still counts as unknown. List elements, which have no name, give false.
    bool Holds(const char* name) const override {
        const Frame& top = frames_.back();
        return name && top.node->is_object() && top.node->contains(name);
    }

    // Does for the outermost object what EndRecord() does for nested ones. Call it after all
    // fields are read and every nested list and record is closed, when the root frame is on top
    // again.
    void Finish(std::initializer_list<const char*> alsoAllowed) {
        for (const char* n : alsoAllowed) frames_.back().seen.insert(n);
        CheckUnknown(frames_.back());
    }

protected:
    // Accepts a listed name, matched exactly, or the number of a listed entry. An integer that
    // belongs to no entry is refused, so value only ever receives one of the given numbers.
    void EnumField(const char* name, std::int32_t& value, std::span<const EnumName> names) override {
        std::string path = PathTo(name);
        const Json& v = Peek(name);
        std::string choices;
        for (const EnumName& n : names) choices += (choices.empty() ? "" : ", ") + std::string(n.name);
        if (v.is_string()) {
            std::string text = Take(name, "a name", &Json::is_string).get<std::string>();
            for (const EnumName& n : names)
                if (text == n.name) return void(value = n.value);
            Fail(path, "expected one of " + choices + ", found \"" + text + "\"");
        }
        std::int32_t number = Integer<std::int32_t>(name);
        for (const EnumName& n : names)
            if (number == n.value) return void(value = number);
        Fail(path, "expected one of " + choices + " (or their numbers), found " + std::to_string(number));
    }
    // The size returned is that of the JSON array and tells the caller how many elements to read;
    // the size passed in is ignored.
    std::size_t BeginList(const char* name, std::size_t) override {
        std::string path = PathTo(name);
        const Json& v = Take(name, "an array", &Json::is_array);
        frames_.push_back({&v, std::move(path), 0, {}});
        return v.size();
    }
    void EndList() override { frames_.pop_back(); }
    bool BeginRecord(const char* name) override {
        std::string path = PathTo(name);
        const Json& v = Take(name, "an object", &Json::is_object);
        frames_.push_back({&v, std::move(path), 0, {}});
        return true;
    }
    // The check needs the frame's path and seen names, so it must come before the pop.
    void EndRecord() override {
        CheckUnknown(frames_.back());
        frames_.pop_back();
    }

private:
    // One open container. Arrays advance through nextElement; objects collect in seen the names
    // that CheckUnknown() will accept.
    struct Frame {
        const Json* node;
        std::string path;
        std::size_t nextElement;
        std::set<std::string> seen;
    };

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw DesignDataError(file_, path, problem);
    }

    // A null name means the next element of a list. With top.path "waves" and nextElement 2 this
    // gives "waves[2]"; a field "hp" inside that record is then "waves[2].hp". At the root the
    // name stands alone.
    std::string PathTo(const char* name) const {
        const Frame& top = frames_.back();
        if (name) return top.path.empty() ? name : top.path + "." + name;
        return top.path + "[" + std::to_string(top.nextElement) + "]";
    }

    // The value about to be read, without consuming it.
    const Json& Peek(const char* name) {
        Frame& top = frames_.back();
        // The index is not checked here: callers must stay within the size BeginList() returned.
        if (!name) return (*top.node)[top.nextElement];
        auto it = top.node->find(name);
        if (it == top.node->end()) Fail(PathTo(name), "missing");
        return *it;
    }

    // Consumes the value: marks a member as seen or steps past a list element, then checks its
    // type with the given predicate. The path is built before that step so the error names this
    // value.
    const Json& Take(const char* name, const char* expected, bool (Json::*isExpected)() const noexcept) {
        std::string path = PathTo(name);
        const Json& v = Peek(name);
        Frame& top = frames_.back();
        if (name) top.seen.insert(name);
        else ++top.nextElement;
        if (!(v.*isExpected)()) Fail(path, std::string("expected ") + expected + ", found " + DescribeJsonType(v));
        return v;
    }

    const Json& Number(const char* name) {
        std::string path = PathTo(name);
        const Json& v = Take(name, "a number", &Json::is_number);
        // JSON text cannot spell NaN or infinity, but a tree built in code can hold them.
        if (!std::isfinite(v.get<double>())) Fail(path, "expected a finite number");
        return v;
    }

    // Accepts any number with a whole value, so 3.0 reads as 3 while 3.5 is refused. For a 32-bit
    // field 2147483648 is refused as out of range.
    template <class Int>
    Int Integer(const char* name) {
        std::string path = PathTo(name);
        const Json& v = Take(name, "an integer", &Json::is_number);
        using Limits = std::numeric_limits<Int>;
        double d = v.get<double>();
        bool integral = v.is_number_integer() || std::trunc(d) == d;
        if (!integral || d < double(Limits::min()) || d > double(Limits::max()))
            Fail(path, "expected an integer, found " + v.dump());
        // Integers are converted from their stored type, not from d: a double is exact only up to
        // 2^53, so 9007199254740993 would lose its last digit.
        return v.is_number_unsigned() ? Int(v.get<std::uint64_t>()) : v.is_number_integer() ? Int(v.get<std::int64_t>()) : Int(d);
    }

    // Turns a misspelt optional member into an error instead of a silently ignored one. Arrays
    // have no names to check.
    void CheckUnknown(const Frame& frame) const {
        if (!frame.node->is_object()) return;
        for (auto it = frame.node->begin(); it != frame.node->end(); ++it)
            if (!frame.seen.count(it.key()))
                Fail(frame.path.empty() ? it.key() : frame.path + "." + it.key(), "not a known member here");
    }

    std::string file_;
    std::vector<Frame> frames_;
};

}  // namespace

namespace {

// Builds the document as the parser reads it while knowing the JSON path of the value at hand,
// so that what the parser refuses inside a value (a number too large for any type) and a
// member given twice are reported where they are.
class LocatingBuilder final : public nlohmann::json_sax<Json> {
public:
    // Holds a reference to the file name, which must outlive the builder.
    explicit LocatingBuilder(const std::string& file) : file_(file) {}

    Json root;

    // Returning true from these callbacks tells the parser to go on; errors leave by exception
    // instead.
    bool null() override { return Place(nullptr); }
    bool boolean(bool v) override { return Place(v); }
    bool number_integer(number_integer_t v) override { return Place(v); }
    bool number_unsigned(number_unsigned_t v) override { return Place(v); }
    bool number_float(number_float_t v, const string_t&) override { return Place(v); }
    bool string(string_t& v) override { return Place(std::move(v)); }
    bool binary(binary_t& v) override { return Place(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Begin(Json::object()); }
    bool start_array(std::size_t) override { return Begin(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // A member enters its object only when its value arrives, so finding the name here means
        // an earlier member had it.
        if (open_.back().node->contains(name)) throw DesignDataError(file_, PathOf(open_.back(), name), "given twice");
        open_.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) override {
        // 406 is the library's number overflow error, as for 1e999, and is reported at the value
        // being read. Other errors concern the text as a whole, and the library's message gives
        // the position.
        if (error.id == 406) throw DesignDataError(file_, Here(), "the number " + token + " is too large for any type");
        throw DesignDataError(file_, "", std::string("not valid JSON: ") + error.what());
    }

private:
    struct Container {
        Json* node;
        std::string path;
        std::string key;  // of the member being read, in an object
    };

    static std::string PathOf(const Container& parent, const std::string& key) {
        // The element has not been appended yet, so the current size is its index: after two
        // elements the next is "[2]".
        if (parent.node->is_array()) return parent.path + "[" + std::to_string(parent.node->size()) + "]";
        return parent.path.empty() ? key : parent.path + "." + key;
    }
    std::string Here() const { return open_.empty() ? std::string() : PathOf(open_.back(), open_.back().key); }

    // Where the next value goes; its path is that of the value.
    Json& Slot() {
        if (open_.empty()) return root;
        Container& parent = open_.back();
        if (parent.node->is_array()) return parent.node->emplace_back();
        return (*parent.node)[parent.key];
    }
    bool Place(Json value) {
        Slot() = std::move(value);
        return true;
    }
    bool Begin(Json container) {
        // Must precede Slot(), which appends to an array and would shift the index by one.
        std::string path = Here();
        Json& slot = Slot();
        slot = std::move(container);
        open_.push_back({&slot, std::move(path), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    const std::string& file_;
    // A container's address holds while it is open: its parent gets no other element meanwhile.
    std::vector<Container> open_;
};

}  // namespace

// The parser's result needs no test: the callbacks return true and parse_error() always throws, so
// getting past the call means the whole text was read.
Json ParseDesignJson(std::string_view text, const std::string& file) {
    LocatingBuilder builder(file);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

// The reference returned points into object and is valid only as long as that is.
const Json& RequireMember(const Json& object, const char* name, const std::string& file, const std::string& path) {
    std::string at = path.empty() ? name : path + "." + name;
    if (!object.is_object()) throw DesignDataError(file, path, "expected an object, found " + DescribeJsonType(object));
    auto it = object.find(name);
    if (it == object.end()) throw DesignDataError(file, at, "missing");
    return *it;
}

// Fields are assigned as they are read, so a failure can leave the record partly filled.
void ReadDesignObject(const Json& object, const std::string& file, const std::string& path, RecordRef& record,
                      std::initializer_list<const char*> alsoAllowed) {
    if (!object.is_object()) throw DesignDataError(file, path, "expected an object, found " + DescribeJsonType(object));
    StrictReader reader(file, object, path);
    record.Fields(reader);
    reader.Finish(alsoAllowed);
}

void ReadDesignFields(const DesignObject& object, RecordRef& record, std::initializer_list<const char*> alsoAllowed) {
    ReadDesignObject(object.json, object.file, object.path, record, alsoAllowed);
}

void ReadDesignText(std::string_view text, const std::string& fileName, RecordRef& record) {
    // The parsed tree is a temporary that lives until this call ends, which covers the reader's
    // pointers into it.
    ReadDesignObject(ParseDesignJson(text, fileName), fileName, "", record);
}

std::string ReadDesignFile(const std::string& relativePath) {
    std::string full = Application::assetsPath() + "/data/" + relativePath;
    // Binary mode keeps the bytes as stored, without newline translation on Windows.
    std::ifstream in(full, std::ios::binary);
    if (!in) throw DesignDataError("data/" + relativePath, "", "cannot be read (looked for " + full + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace detail
}  // namespace engine
