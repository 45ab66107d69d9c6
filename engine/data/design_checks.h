#pragma once
// DesignChecks: what a catalogue checks after the strict reading of its fields, so that a value
// of the right type but the wrong meaning stops start-up as clearly as a wrong type does: the
// bounds the design gives a value, ids that must be unique, and names that refer to something
// else the game loads (a sprite, a sound, another entry). Each failure is a DesignDataError
// naming the file, the JSON path and what was expected.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/data/design_data.h"

namespace engine {

// What a name may refer to: how errors describe it ("a sprite of the atlas") and the test.
struct NameReference {
    std::string expected;
    std::function<bool(std::string_view name)> exists;
};

class DesignChecks {
public:
    explicit DesignChecks(std::string file) : file_(std::move(file)) {}

    void AtLeast(double value, double least, const std::string& path) const;
    void Above(double value, double bound, const std::string& path) const;
    // Both ends included.
    void Between(double value, double low, double high, const std::string& path) const;
    // Ids checked through one DesignChecks share one namespace; the second use is the error.
    void Unique(const std::string& id, const std::string& path);
    void Refers(const NameReference& reference, std::string_view name, const std::string& path) const;

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::map<std::string, std::string, std::less<>> firstUse_;  // id -> path
};

}  // namespace engine
