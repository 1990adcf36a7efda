#pragma once
#include <functional>
#include <memory>
#include <string>

namespace AqTest {

/// An HTTP server on 127.0.0.1 at a port the system picks, answering on its own threads until it is
/// stopped (at the latest when it is destroyed). Telemetry tests and benchmarks send to it; nothing
/// leaves the machine.
class LoopbackServer {
public:
    struct Request {
        std::string method, path, body;
        std::string header(const std::string& name) const;
        std::function<std::string(const std::string&)> headers;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    using Handler = std::function<Response(const Request&)>;

    /// Answers every GET and POST with `handler` (called on the server's threads).
    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    /// "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path = "/") const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace AqTest
