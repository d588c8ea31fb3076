// The browser's transport: the page's own HTTP stack (fetch/XHR), called
// synchronously from the client's worker thread, which a browser allows off
// the page's thread. The browser verifies certificates and applies its
// same-origin and CORS rules; answers go through the same queue as on the
// desktop.
#include <emscripten/fetch.h>

#include <cstring>

#include "runtime/Http.h"
#include "runtime/Log.h"

namespace rt {
namespace {

// No answer the game reads comes near this (as on the desktop).
constexpr uint64_t kMaxBodyBytes = 16u << 20;

bool isHttpAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

void Http::initialiseTransport() {}

HttpResponse Http::perform(const Request& request) const {
    HttpResponse response;
    if (!isHttpAddress(request.url)) {
        response.error = "only http and https addresses are used";
        log("http: POST %s failed: %s", request.url.c_str(), response.error.c_str());
        return response;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    static const char* const headers[] = {"Content-Type", "application/x-www-form-urlencoded",
                                          nullptr};
    attr.requestHeaders = headers;
    attr.requestData = request.body.data();
    attr.requestDataSize = request.body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(options_.timeout.count());

    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!fetch) {
        response.error = "cannot start a transfer";
    } else if (fetch->status == 0) {
        // The browser hides why (no connection, refused by CORS, time-out).
        response.error = "no answer from the server";
    } else if (fetch->numBytes > kMaxBodyBytes) {
        response.error = "answer too large";
    } else {
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        response.succeeded = response.status >= 200 && response.status < 300;
    }
    if (fetch) emscripten_fetch_close(fetch);
    if (!response.error.empty())
        log("http: POST %s failed: %s", request.url.c_str(), response.error.c_str());
    return response;
}

}  // namespace rt
