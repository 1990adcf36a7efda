/*
 * Performs blocking HTTP requests on one reusable libcurl handle. Post and Get both go through
 * Perform, which sets every option anew, gathers the answer through the Collect callback and polls
 * for cancellation through Progress. Failures come back as status 0 with an error text, not as
 * exceptions.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace Engine {

namespace {

// libcurl's global setup runs once per process, even when several threads create their clients at
// the same time.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver the body in several pieces, so each is appended. Returning fewer bytes than
// were given would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. An empty cancel function is
// tested first, since calling it would throw.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const HttpClient::Cancel*>(user);
    return (*cancel && (*cancel)()) ? 1 : 0;
}

/// The environment's proxy exceptions plus the loopback names: a local server is always reached
/// directly.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* value = std::getenv(name); value && *value) {
            list += ",";
            list += value;
        }
    return list;
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    curl_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body,
                              const std::vector<std::string>& headers, std::chrono::milliseconds timeout,
                              const Cancel& cancel) {
    return Perform(url, &body, headers, timeout, cancel);
}

HttpResponse HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout,
                             const Cancel& cancel) {
    return Perform(url, nullptr, {}, timeout, cancel);
}

// A null body means GET; an empty but non-null one still sends a POST.
HttpResponse HttpClient::Perform(const std::string& url, const std::string* body,
                                 const std::vector<std::string>& headers, std::chrono::milliseconds timeout,
                                 const Cancel& cancel) {
    HttpResponse response;
    auto* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    // Clears the previous request's options, such as its POST body, but keeps live connections
    // open for reuse.
    curl_easy_reset(curl);
    // Setting CURLOPT_NOPROXY overrides the environment's list, which is why that list is merged
    // in. It is read once, at the first request.
    static const std::string noProxy = NoProxyList();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which matters when requests run on background
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeout.count()));
    // Connecting gets at most five seconds of the total: a 30000 ms timeout gives 5000, a 2000 ms
    // one stays 2000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min<long long>(timeout.count(), 5000)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body here, so it must outlive the perform call. The explicit
        // size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
    }
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    CURLcode code = curl_easy_perform(curl);
    // The list may be freed only after the transfer, which reads the headers from it.
    curl_slist_free_all(list);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.error = code == CURLE_ABORTED_BY_CALLBACK ? "cancelled" : curl_easy_strerror(code);
        // A transfer that broke off may have left part of a body; callers get none of it.
        response.body.clear();
    }
    return response;
}

}  // namespace Engine
