/*
 * Runs a small HTTP server inside the test process and passes each GET or POST to the test's
 * handler. The constructor binds a port, starts the listening thread and waits for it to run, so
 * Url() is usable once it returns. Stop() ends the listening and joins the thread, and the
 * destructor calls it too.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace AqTest {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
};

std::string LoopbackServer::Request::header(const std::string& name) const {
    return headers ? headers(name) : std::string();
}

LoopbackServer::LoopbackServer(Handler handler) : impl_(std::make_unique<Impl>()) {
    auto serve = [handler](const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, in.body, {}};
        // Looks headers up in the live request by reference, so a handler must not keep its
        // Request for use after it returns.
        request.headers = [&in](const std::string& name) { return in.get_header_value(name); };
        Response response;
        try {
            response = handler(request);
        } catch (const std::exception& e) {
            // A failing handler answers 500; say why, or the test only sees the client retrying.
            std::fprintf(stderr, "loopback server: the handler threw: %s\n", e.what());
            response = {500, "{}"};
        }
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    };
    // Each registration copies the lambda and the handler in it, so state shared by GET and POST
    // must be captured by reference or pointer.
    impl_->server.Get(".*", serve);
    impl_->server.Post(".*", serve);
    impl_->server.set_tcp_nodelay(true);  // no Nagle wait between an answer's headers and its body
    impl_->server.set_read_timeout(5, 0);
    impl_->server.set_write_timeout(5, 0);
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server found no port on 127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Waits at most 500 x 2 ms, about one second, so that a Stop() right after construction meets
    // a running server.
    for (int i = 0; i < 500 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Stop() {
    // After the first join the thread is no longer joinable, which makes repeated calls harmless.
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

}  // namespace AqTest
