#pragma once
// For engine modules that read design JSON themselves (timelines with typed tracks): the strict
// reader applied to one object of an already parsed document. Not for game code.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/design_data.h"

namespace engine::detail {

struct DesignObject {
    const nlohmann::json& json;
    const std::string& file;
    std::string path;
};

// Reads the record's fields from `object`; `path` locates it in the file. Members named in
// `alsoAllowed` belong to the caller and are not reported as unknown.
void ReadDesignObject(const nlohmann::json& object, const std::string& file, const std::string& path,
                      RecordRef& record, std::initializer_list<const char*> alsoAllowed = {});

nlohmann::json ParseDesignJson(std::string_view text, const std::string& file);

// Type checks that report in the strict reader's words.
const nlohmann::json& RequireMember(const nlohmann::json& object, const char* name, const std::string& file,
                                    const std::string& path);
std::string DescribeJsonType(const nlohmann::json& value);

}  // namespace engine::detail
