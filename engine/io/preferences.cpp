/*
 * Keeps settings in a hashtable in memory and writes the whole table to a file after each change.
 * Opening a folder selects the file and loads it; until then the values live in memory only and
 * saving reports false. The setters all go through set, which updates the table first and then
 * saves. Before content that could not be read, or a value of another kind, is overwritten, the
 * file is copied aside, once per open.
 */
#include "engine/io/preferences.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "engine/io/save_monitor.h"

namespace engine::io {

// The accessors dereference the table without a null test, so it has to exist from construction
// on.
Preferences::Preferences() : m_values(makeHashtable()) {}

// The result of open is dropped here; a caller that needs it can default-construct and call open.
Preferences::Preferences(const std::filesystem::path& folder) : Preferences() {
    open(folder);
}

Preferences& Preferences::shared() {
    static Preferences s_shared;
    return s_shared;
}

bool Preferences::open(const std::filesystem::path& folder) {
    m_path = folder / kFileName;
    // A fresh table ensures that nothing from a previously opened folder mixes with the values
    // loaded next.
    m_values = makeHashtable();
    m_fileKept = false;
    if (!fileExists(m_path)) {
        return true;
    }
    if (PlistCodec::parseFile(m_path, m_values)) {
        return true;
    }
    // The next change rewrites the file; keep what could not be read for whoever looks into it.
    keepFile("could not be read");
    return false;
}

void Preferences::keepFile(const std::string& reason) {
    if (m_fileKept) {
        return;
    }
    // Set before copying, so a failed copy is not retried and a later call cannot replace the
    // first copy with a file already rewritten.
    m_fileKept = true;
    std::filesystem::path broken = m_path;
    // Appends to the file name itself, where the slash operator would add a path component.
    broken += ".broken";
    std::error_code error;
    std::filesystem::copy_file(m_path, broken, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        Log::error("Could not keep the preferences file that " + reason + " as " + broken.string() + ": " +
                   error.message());
    } else {
        Log::error("The preferences file " + reason + "; it was kept as " + broken.string());
    }
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = m_values->find(key);
    // Only an exact kind matches: a key stored as float yields the default here, without
    // conversion.
    const auto* value = found == m_values->end() ? nullptr : found->second.get<std::int32_t>();
    return value ? *value : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto found = m_values->find(key);
    const auto* value = found == m_values->end() ? nullptr : found->second.get<float>();
    return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto found = m_values->find(key);
    const auto* value = found == m_values->end() ? nullptr : found->second.get<std::string>();
    return value ? *value : std::string(defaultValue);
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, value);
}

bool Preferences::hasKey(std::string_view key) const {
    return m_values->find(key) != m_values->end();
}

void Preferences::deleteKey(std::string_view key) {
    auto found = m_values->find(key);
    // Deleting an absent key does not touch the file.
    if (found == m_values->end()) {
        return;
    }
    m_values->erase(found);
    save();
}

void Preferences::deleteAll() {
    m_values->clear();
    save();
}

bool Preferences::save() const {
    if (m_path.empty()) {
        return false;
    }
    return SaveMonitor::shared().record(m_path, PlistCodec::save(m_path, m_values));
}

void Preferences::set(std::string_view key, PlistValue value) {
    // A file with an empty key would not read back.
    if (key.empty()) {
        Log::warning("A stored preference needs a key; the value was not stored");
        return;
    }
    auto found = m_values->find(key);
    if (found == m_values->end()) {
        m_values->emplace(std::string(key), std::move(value));
    } else {
        // Must run before the assignment and the save, while the file still has its earlier
        // content and the entry its old kind. Setting an int on a key "volume" held as float logs
        // "held volume as float, not int32".
        if (found->second.kind() != value.kind() && !m_path.empty() && fileExists(m_path)) {
            keepFile("held " + std::string(key) + " as " + std::string(plistKindName(found->second.kind())) +
                     ", not " + std::string(plistKindName(value.kind())));
        }
        found->second = std::move(value);
    }
    save();
}

}  // namespace engine::io
