/*
 * Keeps two lists of notifications, scheduled and delivered, in memory and mirrors both to one
 * file. The constructor loads them, initialize() delivers what is already due, and update() then
 * does the same on later calls; both go through deliverDue(), which moves entries from one list to
 * the other. Each method that changes a list ends in save(), so the file follows memory. Ids come
 * from a counter that is stored along with the lists.
 */
#include "engine/sdk/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

// Parts of a millisecond are cut off, so a time read back from the file can be slightly earlier
// than the one scheduled.
std::int64_t toMilliseconds(SystemTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

json toJson(const Notification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"deliveryTimeMs", toMilliseconds(n.deliveryTime)},
            {"badgeNumber", n.badgeNumber},
            {"reschedule", n.reschedule},
            {"channel", n.channel},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

// Leaves `out` alone when the key is missing or holds another kind.
bool readString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// One stored notification; nothing when a field is missing or of the wrong kind.
std::optional<Notification> fromJson(const json& j) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    Notification n;
    // contains() must come before the lookup, because operator[] on a const object requires the
    // key to exist. The long test below relies on the same left-to-right order.
    auto number = [&](const char* key) { return j.contains(key) && j[key].is_number_integer(); };
    if (!number("id") || !number("deliveryTimeMs") || !number("badgeNumber") || !j.contains("reschedule") ||
        !j["reschedule"].is_boolean() || !readString(j, "title", n.title) || !readString(j, "body", n.body) ||
        !readString(j, "channel", n.channel) || !readString(j, "smallIcon", n.smallIcon) ||
        !readString(j, "largeIcon", n.largeIcon)) {
        return std::nullopt;
    }
    n.id = j["id"].get<int>();
    n.deliveryTime = SystemTime(std::chrono::milliseconds(j["deliveryTimeMs"].get<std::int64_t>()));
    n.badgeNumber = j["badgeNumber"].get<int>();
    n.reschedule = j["reschedule"].get<bool>();
    return n;
}

// One bad entry costs just itself, not the list. It stays in the file until the next save() writes
// the lists without it.
std::vector<Notification> listFrom(const json& root, const char* key, const std::filesystem::path& file) {
    std::vector<Notification> out;
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        return out;
    }
    for (const json& item : *it) {
        if (std::optional<Notification> n = fromJson(item)) {
            out.push_back(std::move(*n));
        } else {
            Log::warning(
                fmt::format("{}: a stored notification cannot be read and was dropped", file.string()));
        }
    }
    return out;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path dataDir) : m_file(dataDir / kFileName) {
    json root = readJsonObjectFile(m_file);
    m_scheduled = listFrom(root, "scheduled", m_file);
    m_delivered = listFrom(root, "delivered", m_file);
    if (root.contains("nextId") && root["nextId"].is_number_integer()) {
        // A stored 0 or negative number is raised to 1.
        m_nextId = std::max(1, root["nextId"].get<int>());
    }
    // The counter must lie above each loaded id, whatever "nextId" says, or a new notification
    // could share an id with an old one. With "nextId" 5 and a stored id 9, the next id is 10.
    for (const Notification& n : m_scheduled) {
        m_nextId = std::max(m_nextId, n.id + 1);
    }
    for (const Notification& n : m_delivered) {
        m_nextId = std::max(m_nextId, n.id + 1);
    }
}

void LocalNotifications::initialize() {
    m_initialized = true;
    for (const Notification& n : deliverDue()) {
        Log::info(fmt::format("Notification delivered while the game was closed: \"{}\"", n.title));
    }
}

// Works before initialize() too. A delivery time already past is accepted, and the notification
// goes out at the next delivery pass.
int LocalNotifications::schedule(Notification notification) {
    notification.id = m_nextId++;
    m_scheduled.push_back(notification);
    save();
    Log::info(fmt::format("Notification \"{}\" scheduled", notification.title));
    return notification.id;
}

// The early return spares a file write when nothing would change. The id counter is not reset, so
// cancelled ids are not handed out again.
void LocalNotifications::cancelAll() {
    if (m_scheduled.empty()) {
        return;
    }
    m_scheduled.clear();
    save();
}

void LocalNotifications::dismissAll() {
    if (m_delivered.empty()) {
        return;
    }
    m_delivered.clear();
    save();
}

std::vector<Notification> LocalNotifications::scheduled() const {
    return m_scheduled;
}

std::vector<Notification> LocalNotifications::delivered() const {
    return m_delivered;
}

void LocalNotifications::update() {
    // Until the game starts the service, what came due belongs to the report of the start.
    if (!m_initialized) {
        return;
    }
    for (const Notification& n : deliverDue()) {
        Log::info(fmt::format("Notification delivered: \"{}\"", n.title));
    }
}

// The time is read once, so the whole list is judged against the same moment. The moved entries
// are returned as copies for the callers to log.
std::vector<Notification> LocalNotifications::deliverDue() {
    const SystemTime now = WallClock::utcNow();
    std::vector<Notification> due;
    // The predicate also collects: erase_if calls it once per element, so each due entry is copied
    // once before it is removed. An entry due exactly now counts as due.
    std::erase_if(m_scheduled, [&](const Notification& n) {
        if (n.deliveryTime > now) {
            return false;
        }
        due.push_back(n);
        return true;
    });
    // update() runs every frame, so without this test the file would be rewritten every frame.
    if (!due.empty()) {
        m_delivered.insert(m_delivered.end(), due.begin(), due.end());
        save();
    }
    return due;
}

// Builds the whole file from memory. When the write fails the lists stay as they are, and the next
// change tries again with everything.
void LocalNotifications::save() const {
    json root = {{"nextId", m_nextId}, {"scheduled", json::array()}, {"delivered", json::array()}};
    for (const Notification& n : m_scheduled) {
        root["scheduled"].push_back(toJson(n));
    }
    for (const Notification& n : m_delivered) {
        root["delivered"].push_back(toJson(n));
    }
    writeJsonFile(m_file, root);
}

}  // namespace engine::sdk
