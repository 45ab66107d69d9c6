/*
 * Keeps the settings in a map that is filled from the JSON file once, at construction, and written
 * back whole by Save. Setters and DeleteKey change only the map, so a change that is not followed
 * by Save is lost with the object. Load ends with either every entry of the file or none.
 */
#include "engine/platform/preferences.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences& Preferences::Device() {
    static std::unique_ptr<Preferences> device;
    std::filesystem::path file = std::filesystem::path(Application::persistentDataPath()) / kFileName;
    // A changed data path replaces the store: references returned earlier then dangle, and changes
    // not yet saved are dropped.
    if (!device || device->file_ != file) device = std::make_unique<Preferences>(file);
    return *device;
}

void Preferences::Load() {
    try {
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file_, std::size_t{1} << 20);
        // No file is the normal first run: the store stays empty and nothing is logged.
        if (!bytes) return;
        nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!json.is_object()) throw std::runtime_error("not a JSON object of texts");
        for (auto& [key, value] : json.items()) {
            if (!value.is_string()) throw std::runtime_error("'" + key + "' does not hold a text");
            values_[key] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        // Entries copied before the bad one was met go too, so a half-read file never passes for a
        // full set.
        values_.clear();
        std::string aside;
        // Moving the file can fail as well, for instance in a directory without write permission;
        // the log line then just omits the new name.
        try {
            aside = ", set aside as '" + MoveAside(file_, "unreadable").string() + "'";
        } catch (const std::exception&) {
        }
        Log::Error("Preferences '" + file_.string() + "' could not be read (" + e.what() + "); starting empty" + aside);
    }
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int value = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12abc", which would otherwise read as 12. An empty text or one beyond the range of int,
    // such as "3000000000", sets the error and also gives the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void Preferences::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Preferences::SetInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }

bool Preferences::Save() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    std::string text = json.dump(2) + "\n";
    try {
        WriteFileAtomically(file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        return true;
    } catch (const FileError& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
        return false;
    }
}

}  // namespace engine
