#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace engine::sdk::testing {

/// A web server on 127.0.0.1 for the services' tests: GET /geo answers with the body set by reply(),
/// any other path with 404.
class LocalHttpServer {
public:
    LocalHttpServer() {
        m_server.Get("/geo", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            response.set_content(m_body, "application/json");
        });
        // One request per connection, so that stop() does not wait for idle keep-alive connections.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalHttpServer() {
        m_server.stop();
        m_thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void reply(std::string body) {
        std::lock_guard lock(m_mutex);
        m_body = std::move(body);
    }
    int port() const { return m_port; }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::string m_body;
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace engine::sdk::testing
