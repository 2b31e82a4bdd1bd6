// WebRequest in the browser: the page's own fetch machinery (emscripten_fetch) does the transfer, and
// file:// addresses read the program's file system. Both hand the request over on the main thread's
// queue, at the start of the next frame, as the desktop's worker thread does.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/io/files.h"
#include "engine/io/web_request_state.h"

namespace engine::io {

namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

// Takes the address apart by hand. The query and fragment are cut off first, so a '/' or '@'
// inside them cannot be mistaken for the start of the path or the end of the credentials; what
// then precedes the first '/' is the host with its port and any credentials.
std::string WebRequest::Dispatcher::addressForLog(const std::string& address) {
    const std::string_view url = address;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return "(unreadable address)";
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    // The last '@' is the one that ends the credentials, so a password holding an '@' is dropped
    // whole: u:p@q@host leaves host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    const std::string_view path = pathStart == std::string_view::npos ? "/" : rest.substr(pathStart);
    return fmt::format("{}://{}{}", url.substr(0, schemeEnd), authority, path);
}

void WebRequest::Dispatcher::submit(std::shared_ptr<State> state) {
    if (state->url.starts_with(kFileScheme)) {
        // What follows the scheme goes to readText() as it stands, percent escapes included.
        const std::string path = state->url.substr(kFileScheme.size());
        WebResponse& response = state->response;
        if (std::optional<std::string> text = readText(path)) {
            if (text->size() > state->limits.maxBodyBytes) {
                response.isError = true;
                response.errorText =
                    fmt::format("the body is larger than {} bytes", state->limits.maxBodyBytes);
            } else {
                response.body = std::move(*text);
            }
        } else {
            response.isError = true;
            response.errorText = "the file cannot be read";
        }
        // The file has been read by now, yet the result takes the same queue as a fetch, so the
        // callback does not run inside get().
        hand(std::move(state));
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    // Gathers the whole body in memory, which is what lets the handler below read it from the
    // fetch's data.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(state->limits.timeout.count());
    // The fetch keeps its own reference to the request until it ends.
    attributes.userData = new std::shared_ptr<State>(state);
    // Serves success and failure alike and tells them apart by the status. It captures nothing,
    // since the fetch interface takes a plain function pointer; the request arrives through
    // userData.
    auto finished = [](emscripten_fetch_t* fetch) {
        // Takes back the reference allocated for userData, so it is freed on every way out of the
        // handler.
        std::unique_ptr<std::shared_ptr<State>> owner(static_cast<std::shared_ptr<State>*>(fetch->userData));
        std::shared_ptr<State> finishedState = std::move(*owner);
        WebResponse& response = finishedState->response;
        response.statusCode = fetch->status;
        // Status 0 means that no HTTP answer came. A 404 is an answer, so it goes on to the size
        // check and keeps its body.
        if (fetch->status == 0) {
            response.isError = true;
            response.errorText = "no answer (the network failed, the time ran out or the browser refused it)";
        } else if (fetch->numBytes > finishedState->limits.maxBodyBytes) {
            response.isError = true;
            response.errorText =
                fmt::format("the body is larger than {} bytes", finishedState->limits.maxBodyBytes);
        } else {
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            if (fetch->status >= 400) {
                response.isError = true;
                response.errorText = fmt::format("HTTP status {}", fetch->status);
            }
        }
        // Releases the fetch together with its data, so the body has to be copied out before this
        // and `fetch` must not be used after it.
        emscripten_fetch_close(fetch);
        hand(std::move(finishedState));
    };
    attributes.onsuccess = finished;
    attributes.onerror = finished;
    emscripten_fetch(&attributes, state->url.c_str());
}

}  // namespace engine::io
