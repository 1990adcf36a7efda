#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct HttpResponse {
    long status = 0;  ///< the HTTP status; 0 when no response came (the network failed)
    std::string body;
    std::string error;  ///< what failed, when status is 0
};

/// Plain HTTP and HTTPS requests (libcurl) for the service clients' background threads: one client per
/// thread, which keeps its connection open between requests. Only http and https are spoken, redirects
/// are not followed, and loopback addresses never go through a proxy.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// `cancel` is asked while the request runs; true ends it at once (status 0).
    using Cancel = std::function<bool()>;
    HttpResponse Post(const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers, std::chrono::milliseconds timeout,
                      const Cancel& cancel = {});
    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout, const Cancel& cancel = {});

private:
    HttpResponse Perform(const std::string& url, const std::string* body,
                         const std::vector<std::string>& headers, std::chrono::milliseconds timeout,
                         const Cancel& cancel);
    void* curl_ = nullptr;  // CURL*, kept out of the header
};

}  // namespace Engine
