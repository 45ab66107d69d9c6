/*
 * Each check returns silently when its value passes and otherwise words the problem and throws
 * through Fail, so the first failure ends the checking. Only Unique keeps state between calls.
 */
#include "engine/data/design_checks.h"

#include <cstdio>

namespace engine {
namespace {

std::string Number(double value) {
    char text[32];
    // Nine significant digits distinguish any two floats, yet 0.5 still prints as 0.5.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

void DesignChecks::Fail(const std::string& path, const std::string& problem) const {
    throw DesignDataError(file_, path, problem);
}

void DesignChecks::AtLeast(double value, double least, const std::string& path) const {
    // The negated comparison makes NaN fail too; value < least would let it through.
    if (!(value >= least)) Fail(path, "expected a number of at least " + Number(least) + ", found " + Number(value));
}

void DesignChecks::Above(double value, double bound, const std::string& path) const {
    if (!(value > bound)) Fail(path, "expected a number above " + Number(bound) + ", found " + Number(value));
}

void DesignChecks::Between(double value, double low, double high, const std::string& path) const {
    if (!(value >= low && value <= high))
        Fail(path, "expected a number from " + Number(low) + " to " + Number(high) + ", found " + Number(value));
}

void DesignChecks::Unique(const std::string& id, const std::string& path) {
    // emplace leaves an existing entry alone, so on a repeat it->second is still the first path.
    auto [it, first] = firstUse_.emplace(id, path);
    if (!first) Fail(path, "\"" + id + "\" is already used at " + it->second);
}

void DesignChecks::Refers(const NameReference& reference, std::string_view name, const std::string& path) const {
    if (!reference.exists(name)) Fail(path, "expected the name of " + reference.expected + ", found \"" + std::string(name) + "\"");
}

}  // namespace engine
