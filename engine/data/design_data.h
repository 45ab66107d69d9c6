#pragma once
// Design data: catalogues and settings authored as JSON under the assets' data/ folder, read into
// typed records at start. Records declare their fields once (engine/serialization/record_text.h);
// reading design data is strict, because the game must never start on half-read data: a missing
// member, a value of the wrong type, an unknown enumeration name or number, or a member the
// record does not declare stops the load with a DesignDataError that names the file, the JSON
// path and what was expected. Enumerations may be given by name or by number.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/serialization/record_text.h"

namespace engine {

class DesignDataError : public std::runtime_error {
public:
    DesignDataError(std::string file, std::string path, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    std::string file_, path_;
};

namespace detail {
// One JSON object of a design file being read, for loaders of typed content (timeline tracks).
struct DesignObject;
// Reads the record's fields from the object; members in alsoAllowed are the caller's.
void ReadDesignFields(const DesignObject& object, RecordRef& record, std::initializer_list<const char*> alsoAllowed);
void ReadDesignText(std::string_view text, const std::string& fileName, RecordRef& record);
std::string ReadDesignFile(const std::string& relativePath);
}  // namespace detail

// Fills the record from design text; fileName is only used in errors.
template <Record R>
void ReadDesignData(std::string_view text, const std::string& fileName, R& record) {
    detail::RecordRefOf<R> ref(record);
    detail::ReadDesignText(text, fileName, ref);
}

// Reads data/<relativePath> under the assets folder (Application::assetsPath()).
template <Record R>
void LoadDesignData(const std::string& relativePath, R& record) {
    ReadDesignData(detail::ReadDesignFile(relativePath), "data/" + relativePath, record);
}

}  // namespace engine
