#pragma once
// Preferences: the device's small key-value store, what a phone keeps for an app beside (not in)
// its save file. Values are texts; integers are kept as their decimal text. The store is one JSON
// object in a file of the persistent data directory, read on first use; Save() writes it
// atomically (files.h), so a crash leaves the old set or the new one, never half of either.
// A file that cannot be read or is not such an object is logged, set aside and replaced by an
// empty store, and the game carries on.

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit Preferences(std::filesystem::path file);

    // The store of the current persistent data directory; a new directory gets its own store.
    static Preferences& Device();

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // The fallback also when the text is not a whole number.
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

    // False (and logged) when the file could not be written; the values stay set in memory.
    bool Save();

    const std::filesystem::path& file() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
