#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace tk {

/// A small store of numbers and texts that is on disk after every change.
class Preferences {
public:
    /// Reads the file, or sets aside one that it may never read or cannot understand as *.unreadable or *.damaged,
    /// and says so. A store that is never opened, whose file cannot be read for now (too many open files, a failing
    /// disk), or whose file cannot be set aside, lives in memory and leaves the file as it is.
    void Open(std::filesystem::path path);

    bool HasKey(const std::string& key) const { return values.contains(key); }
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteAll();

private:
    using Stored = std::variant<int, std::string>;

    void Set(const std::string& key, Stored value);
    bool Parse(const std::string& content);
    void Save() const;

    std::filesystem::path file;
    std::map<std::string, Stored> values;
};

}  // namespace tk
