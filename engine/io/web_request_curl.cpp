/*
 * Runs the desktop's transfers on a single worker thread. submit() queues a State under the mutex
 * and wakes the worker, whose loop moves queued requests into the multi handle, lets libcurl
 * advance them and passes each finished one to finish(). The outcome is written into the shared
 * response before hand() posts it to the main thread, and the worker leaves the response alone
 * after that. The easy handle is the key that leads from a libcurl message back to its Transfer.
 */
#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/main_thread.h"
#include "engine/io/web_request_state.h"

namespace engine::io {

// One worker thread drives every transfer through a curl multi handle, so a slow server never holds
// up the other requests. The worker only touches the transfers and the incoming queue.
class WebRequest::Dispatcher::Worker {
public:
    /// The process-wide dispatcher; made on the first request so that a game without requests
    /// never starts the thread.
    static Worker& instance() {
        static Worker s_instance;
        return s_instance;
    }

    Worker() {
        // The worker posts to the main thread's queue until it is joined at exit; touching the queue
        // first makes it outlive this object, since statics end in the reverse order of their making.
        MainThread::pending();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_worker = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        // Ends a poll that could otherwise sleep out its full second before run() sees the flag.
        curl_multi_wakeup(m_multi);
        m_worker.join();
        // The worker has been joined, so its map may be used from this thread. Transfers still
        // open are dropped without being handed over, and each easy handle leaves the multi handle
        // before either is cleaned up.
        for (auto& [easy, transfer] : m_transfers) {
            curl_multi_remove_handle(m_multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(state));
        }
        // libcurl allows this call from any thread. A wakeup sent while the worker is not polling
        // makes its next poll return at once, so a request queued just after the swap in run()
        // does not wait for the timeout.
        curl_multi_wakeup(m_multi);
    }

private:
    // What libcurl holds raw pointers to while a transfer runs: both callbacks receive the
    // Transfer, and error texts are written into its buffer. It has to stay at one address until
    // its easy handle is cleaned up.
    struct Transfer {
        std::shared_ptr<State> state;
        std::string body;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    // Collects the body piece by piece. The size is tested before the append, so the stored body
    // stays within the cap: with a cap of 10 and 8 bytes held, a piece of 2 fits and a piece of 3
    // is refused whole. This covers bodies whose length was not announced, which the size option
    // in start() cannot refuse up front.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->state->limits.maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // anything but `bytes` makes libcurl stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // A result other than 0 makes libcurl abort the transfer. A cancelled request still goes
    // through finish() and hand(), and that is what takes it off the in-flight count.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->state->cancelled ? 1 : 0;
    }

    void run() {
        for (;;) {
            std::vector<std::shared_ptr<State>> incoming;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    return;
                }
                // Takes the whole queue in one step, so the lock is not held while transfers are
                // started or run.
                incoming.swap(m_incoming);
            }
            for (auto& state : incoming) {
                start(std::move(state));
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    // Both values are copied out as arguments before finish() removes the handle;
                    // the message itself is no longer valid after that.
                    finish(message->easy_handle, message->data.result);
                }
            }
            // Sleeps until a transfer has something to do, a wakeup arrives or a second has
            // passed.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    void start(std::shared_ptr<State> state) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            // A request that cannot start is handed over like any other, so its callback runs and
            // the count goes down.
            state->response.isError = true;
            state->response.errorText = "could not start the transfer";
            Dispatcher::hand(std::move(state));
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->state = std::move(state);
        const State& request = *transfer->state;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "file,http,https");
        // A server must never be able to point the game at a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.limits.maxBodyBytes));
        // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        // libcurl calls the progress function only with this option at 0; without it a cancelled
        // request would run on to its end.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_multi_add_handle(m_multi, easy);
        // Moving the unique_ptr into the map leaves the Transfer where it is, so the pointers
        // given to libcurl above stay valid.
        m_transfers.emplace(easy, std::move(transfer));
    }

    void finish(CURL* easy, CURLcode result) {
        auto found = m_transfers.find(easy);
        Transfer& transfer = *found->second;
        WebResponse& response = transfer.state->response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        // The cap is looked at first because a stop by receive() reaches this point as a plain
        // write error, whose text would hide the reason.
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.isError = true;
            response.errorText =
                fmt::format("the body is larger than {} bytes", transfer.state->limits.maxBodyBytes);
        } else if (result != CURLE_OK) {
            response.isError = true;
            // The buffer stays empty when libcurl has nothing more exact to say; the general text
            // for the code stands in.
            response.errorText =
                transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
        } else {
            response.body = std::move(transfer.body);
            // An answer of 400 or more counts as an error but keeps its body, since the transfer
            // itself succeeded.
            if (response.statusCode >= 400) {
                response.isError = true;
                response.errorText = fmt::format("HTTP status {}", response.statusCode);
            }
        }
        // Moved out first, because erasing the map entry destroys the Transfer that holds it.
        std::shared_ptr<State> state = std::move(transfer.state);
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        m_transfers.erase(found);
        Dispatcher::hand(std::move(state));
    }

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<State>> m_incoming;
    bool m_stopping = false;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_transfers;  // worker only
    std::thread m_worker;
};

void WebRequest::Dispatcher::submit(std::shared_ptr<State> state) {
    Worker::instance().submit(std::move(state));
}

std::string WebRequest::Dispatcher::addressForLog(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string shown = "(unreadable address)";
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // A part the address lacks gives an empty string, so the port and its colon appear only
        // when the address names a port.
        auto part = [parsed](CURLUPart which) {
            char* text = nullptr;
            std::string value;
            if (curl_url_get(parsed, which, &text, 0) == CURLUE_OK) {
                value = text;
            }
            curl_free(text);
            return value;
        };
        const std::string port = part(CURLUPART_PORT);
        shown = fmt::format("{}://{}{}{}", part(CURLUPART_SCHEME), part(CURLUPART_HOST),
                            port.empty() ? "" : ":" + port, part(CURLUPART_PATH));
    }
    curl_url_cleanup(parsed);
    return shown;
}

}  // namespace engine::io
