#pragma once
// A tiny HTTP/1.1 server for the download tests, bound to 127.0.0.1 on a free port and
// answering one connection at a time from a table of routes.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine::services::testing {

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::optional<size_t> declaredLength;  // a Content-Length larger than the body cuts it off
        bool sendLength = true;                // false: no Content-Length, the body ends with the connection
        bool stall = false;                    // headers only, then silence until the client leaves
        std::string location;                  // a Location header (redirects)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& path, Response response);
    std::string Url(std::string_view path) const;
    int Requests() const { return requests_.load(); }

private:
    void Serve();
    void Handle(int client);
    bool WaitReadable(int fd) const;

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::thread thread_;
};

}  // namespace engine::services::testing
