/*
 * Checks web requests from start to handover: the work goes on in the background, but the result
 * and the callback arrive only when the main thread drains its queue, directly or through an
 * engine frame. Tests therefore start a request, drain until it is done or ten seconds have
 * passed, and then look at the response. File addresses and a closed port need no server; the rest
 * talk to a small local HTTP server that the fixture starts and stops for each test. Its slow
 * route is held back by a flag that the teardown releases.
 */
#include "engine/io/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/io/files.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drains the main thread's queue until the request is handed over, as the frame loop would.
bool drainUntilDone(const WebRequest& request) {
    // The deadline turns a request that never finishes into a failed assertion instead of a
    // hanging test run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        MainThread::drain();
        std::this_thread::sleep_for(2ms);
    }
    return request.isDone();
}

// Waits for every request in the process, including those whose WebRequest object is already gone
// and can no longer be asked isDone().
bool drainUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (WebRequest::inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        MainThread::drain();
        std::this_thread::sleep_for(2ms);
    }
    return WebRequest::inFlight() == 0;
}

TEST(WebRequest, file_address_is_handed_over_on_the_main_thread_by_an_engine_frame) {
    test_support::TempFolder folder;
    const fs::path file = folder.path() / "GameStateData.plist";
    ASSERT_TRUE(writeText(file, "<plist/>"));

    Engine engine;
    int calls = 0;
    std::thread::id callbackThread;
    WebRequest request = WebRequest::get("file://" + file.string(), [&](const WebResponse& response) {
        ++calls;
        // Recorded here and compared below with the test's own thread, which is the one calling
        // frame().
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(response.body, "<plist/>");
    });
    // Gives the background work ample time to read the file. The request must still not be done,
    // since no frame has run to hand it over.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(calls, 0);

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        engine.frame(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(request.response().isError);
    // No HTTP exchange takes place for a file address, so the status stays 0 even on success.
    EXPECT_EQ(request.response().statusCode, 0);
    EXPECT_EQ(request.response().body, "<plist/>");
    // One more frame shows that the handover is not repeated.
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
}

TEST(WebRequest, missing_file_gives_the_error_flag) {
    WebRequest request = WebRequest::get("file:///no/such/folder/GameStateData.plist");
    ASSERT_TRUE(drainUntilDone(request));
    EXPECT_TRUE(request.response().isError);
    EXPECT_TRUE(request.response().body.empty());
}

// A port nobody listens on: bound once to learn a free number, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to choose a free one; getsockname() below
    // reads back which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(WebRequest, missing_server_gives_the_error_flag_and_a_warning) {
    LogCapture log;
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/json";
    WebRequest request = WebRequest::get(url);

    ASSERT_TRUE(drainUntilDone(request));
    EXPECT_TRUE(request.response().isError);
    // Without an answer there is no status to report, unlike a 404, which is an error that does
    // have one.
    EXPECT_EQ(request.response().statusCode, 0);
    EXPECT_TRUE(log.contains("Web request to " + url + " failed: "));
}

// Runs a local server on its own thread for the length of one test. The port is picked by the
// system, so tests build their addresses with address().
class WebRequestServer : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        m_server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        m_server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'b'), "text/plain");
        });
        // Sends five chunks of 1000 bytes without announcing a length, so a size cap can take
        // effect only while the body arrives. The /big route, by contrast, states its length in
        // the header.
        m_server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(1000, 'c');
                for (int i = 0; i < 5; ++i) {
                    sink.write(chunk.data(), chunk.size());
                }
                sink.done();
                return true;
            });
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            // Holds the answer until TearDown() sets the flag, or for five seconds at most, which
            // is shorter than the ten seconds the drain helpers wait.
            m_release.wait_for(lock, 5s, [this] { return m_released; });
            response.set_content("late", "text/plain");
        });
        // One request per connection, so that stop() does not wait for idle keep-alive connections.
        m_server.set_keep_alive_max_count(1);
        // Binding happens here, before the thread starts, so the port is known and checked without
        // waiting for the listening loop.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Requests and stop() must not come before the loop is up.
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    void TearDown() override {
        {
            // The flag is set under the mutex so that a handler between its check and its wait
            // can't miss the wake-up. Releasing comes before stop(), as a handler still waiting
            // would hold up the shutdown, and the join comes last, once the loop has been told to
            // end.
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_release;
    // Guarded by m_mutex; read by the /slow handlers on server threads and set by the test's
    // thread.
    bool m_released = false;
};

TEST_F(WebRequestServer, answers_give_status_body_and_error_flag) {
    struct Case {
        const char* path;
        bool isError;
        long statusCode;
        const char* body;
    };
    // A 404 is an error but keeps its body. A redirect to another HTTP path is followed, while one
    // to a file address is not, leaving the 302 itself as an error. Both big bodies hold 5000
    // bytes against a cap of 4096, so they fail with an empty body although the status is 200.
    const Case cases[] = {
        {"/hello", false, 200, "hello"}, {"/missing", true, 404, "not here"},
        {"/moved", false, 200, "hello"}, {"/to-file", true, 302, ""},
        {"/big", true, 200, ""},         {"/big-chunked", true, 200, ""},
    };
    WebRequestLimits limits;
    limits.maxBodyBytes = 4096;
    for (const Case& c : cases) {
        WebRequest request = WebRequest::get(address(c.path), {}, limits);
        ASSERT_TRUE(drainUntilDone(request)) << c.path;
        EXPECT_EQ(request.response().isError, c.isError) << c.path;
        EXPECT_EQ(request.response().statusCode, c.statusCode) << c.path;
        EXPECT_EQ(request.response().body, c.body) << c.path;
    }
}

TEST_F(WebRequestServer, body_over_the_cap_is_reported_as_such) {
    WebRequestLimits limits;
    limits.maxBodyBytes = 4096;
    WebRequest request = WebRequest::get(address("/big-chunked"), {}, limits);

    ASSERT_TRUE(drainUntilDone(request));
    EXPECT_EQ(request.response().errorText, "the body is larger than 4096 bytes");
}

TEST_F(WebRequestServer, slow_server_runs_into_the_timeout) {
    WebRequestLimits limits;
    // Far below the five seconds the route may hold its answer, so the timeout has to end the
    // request first.
    limits.timeout = 200ms;
    WebRequest request = WebRequest::get(address("/slow"), {}, limits);

    ASSERT_TRUE(drainUntilDone(request));
    EXPECT_TRUE(request.response().isError);
    EXPECT_NE(request.response().errorText.find("timed out"), std::string::npos)
        << request.response().errorText;
}

TEST_F(WebRequestServer, failure_is_logged_without_the_query) {
    LogCapture log;
    WebRequest request = WebRequest::get(address("/missing?key=secret-key"));

    ASSERT_TRUE(drainUntilDone(request));
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "Web request to " + address("/missing") + " failed: HTTP status 404"));
    // The query is left out of the whole log, not only out of the warning checked above.
    EXPECT_FALSE(log.contains("secret-key"));
}

TEST_F(WebRequestServer, destroyed_request_never_calls_back) {
    int calls = 0;
    {
        // Goes out of scope at the end of the block while its answer is still held back.
        WebRequest request = WebRequest::get(address("/slow"), [&](const WebResponse&) { ++calls; });
    }
    WebRequest other = WebRequest::get(address("/hello"), [&](const WebResponse&) { ++calls; });
    // Assigning over a request drops the one before it. Of the three callbacks only this one may
    // run, giving 10; a call from either of the others would make it 11 or 12.
    other = WebRequest::get(address("/hello"), [&](const WebResponse&) { calls += 10; });

    // Waits for the dropped requests too, so that a late callback would have shown up in the
    // count.
    ASSERT_TRUE(drainUntilIdle());
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(other.isDone());
}

TEST_F(WebRequestServer, requests_run_side_by_side) {
    WebRequest slow = WebRequest::get(address("/slow"));
    WebRequest quick = WebRequest::get(address("/hello"));

    ASSERT_TRUE(drainUntilDone(quick));
    // The slow answer is still held back, so the quick one can't have been queued behind it.
    EXPECT_FALSE(slow.isDone());
}

}  // namespace
}  // namespace engine::io
