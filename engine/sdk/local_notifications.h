#pragma once

#include <filesystem>
#include <vector>

#include "engine/sdk/notification_service.h"

namespace engine::sdk {

/// The local notifications service: scheduled and delivered notifications are kept in
/// "notifications.json" in the data folder, rewritten whole on every change, so a notification
/// scheduled before the game closed is delivered at the next start once its time has come (the
/// desktop host shows delivered notifications). Nothing is delivered before initialize(). Times come
/// from engine::WallClock.
class LocalNotifications : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    /// Reads what an earlier run left in the data folder.
    explicit LocalNotifications(std::filesystem::path dataDir);

    void initialize() override;
    int schedule(Notification notification) override;
    void cancelAll() override;
    void dismissAll() override;
    std::vector<Notification> scheduled() const override;
    std::vector<Notification> delivered() const override;
    void update() override;

    const std::filesystem::path& file() const { return m_file; }

private:
    /// Moves due notifications to the delivered list; returns those moved.
    std::vector<Notification> deliverDue();
    void save() const;

    std::filesystem::path m_file;
    bool m_initialized = false;
    int m_nextId = 1;
    std::vector<Notification> m_scheduled;
    std::vector<Notification> m_delivered;
};

}  // namespace engine::sdk
