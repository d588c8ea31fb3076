// The desktop's transport: libcurl on the client's worker thread.
#include <curl/curl.h>

#include "runtime/Http.h"
#include "runtime/Log.h"

namespace rt {
namespace {

// No answer the game reads comes near this; a server that sends more is
// cut off (a transport failure) rather than filling memory.
constexpr size_t kMaxBodyBytes = 16u << 20;

size_t appendToBody(char* data, size_t size, size_t count, void* body) {
    auto& text = *static_cast<std::string*>(body);
    const size_t bytes = size * count;
    if (text.size() + bytes > kMaxBodyBytes) return 0;
    text.append(data, bytes);
    return bytes;
}

// Libcurl's global set-up is not thread-safe, so it happens once, before the
// first worker starts.
void initialiseCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) log("http: cannot initialise libcurl: %s", curl_easy_strerror(result));
}

}  // namespace

void Http::initialiseTransport() {
    initialiseCurlOnce();
}

int Http::abortWhenStopping(void* self, long long, long long, long long, long long) {
    Http* http = static_cast<Http*>(self);
    std::lock_guard lock(http->mutex_);
    return http->stopping_ ? 1 : 0;
}

HttpResponse Http::perform(const Request& request) const {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot create a transfer";
        log("http: POST %s failed: %s", request.url.c_str(), response.error.c_str());
        return response;
    }
    // Large bodies would otherwise wait for a "100 Continue" that many
    // servers never send.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    // Signals cannot reach a worker thread safely; time-outs work without.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Http::abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<Http*>(this));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendToBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        response.succeeded = response.status >= 200 && response.status < 300;
    } else {
        response.body.clear();
        response.error = *errorText ? errorText : curl_easy_strerror(result);
        log("http: POST %s failed: %s", request.url.c_str(), response.error.c_str());
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return response;
}

}  // namespace rt
