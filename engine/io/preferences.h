#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/plist_value.h"

namespace engine::io {

/// The small key-value store of stored preferences: integer, float and text values by key, kept as
/// "preferences.plist" in the data folder. Every change is written to disk at once (atomically), so
/// a game that is killed keeps what it stored. A store without a folder lives in memory only.
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.plist";

    /// A store in memory only, until open() gives it a folder.
    Preferences();
    /// A store kept in the folder; see open().
    explicit Preferences(const std::filesystem::path& folder);

    /// The process-wide store the game uses; the engine opens it on the data folder at start-up.
    static Preferences& shared();

    /// Keeps the store in the folder and loads the file there (no file: an empty store). An unreadable
    /// file is kept beside it as "preferences.plist.broken" before anything overwrites it; so is a file
    /// holding a key as another kind than the one a change stores, before that change is written.
    bool open(const std::filesystem::path& folder);
    /// The file the store is kept in; empty for a store in memory only.
    const std::filesystem::path& filePath() const { return m_path; }

    /// The integer stored under the key, or the default when the key is missing or holds another kind.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The float stored under the key, or the default when the key is missing or holds another kind.
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The text stored under the key, or the default when the key is missing or holds another kind.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes the whole store to its file; false for a store in memory only or when writing fails. How
    /// a save of the file went is reported to SaveMonitor, which tells a failure once; the values stay.
    bool save() const;

private:
    void set(std::string_view key, PlistValue value);
    /// Copies the file to "preferences.plist.broken", once per open, saying why.
    void keepFile(const std::string& reason);

    std::filesystem::path m_path;
    Hashtable m_values;
    bool m_fileKept = false;
};

}  // namespace engine::io
