#pragma once
// HTTP downloads on libcurl. Downloads wait in a queue for one of a few worker threads and
// stream into "<target>.part", which is renamed over the target only when the server answered 2xx;
// on any other outcome the part file is removed and the target is left as it was. Only
// http and https are fetched (redirects too, and an https address never redirects to http),
// the target must lie inside the data folder, and a size cap and a time-out hold. Progress and the result reach the main thread on
// later frames; Cancel stops a download.
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/Delivery.h"

namespace engine::services {

enum class HttpError {
    None,
    InvalidUrl,     // not an http or https address
    PathRefused,    // the target is outside the data folder
    Busy,           // the target is already being downloaded
    Offline,
    Network,        // connection failed or the body was cut off
    Timeout,
    TooLarge,       // over the size cap
    HttpStatus,     // the server answered, but not 2xx
    Canceled,
    FileError,
    InvalidRequest,  // a time-out out of range
};

const char* HttpErrorName(HttpError error);

struct HttpRequest {
    std::string url;
    std::filesystem::path target;
    int64_t maxBytes = 64 * 1024 * 1024;
    // Each above 0 and at most kMaxTimeoutSeconds.
    double timeoutSeconds = 60;
    double connectTimeoutSeconds = 15;
    // Main thread, later frames; total is -1 while unknown.
    std::function<void(int64_t received, int64_t total)> onProgress;
};

struct HttpResult {
    HttpError error = HttpError::None;
    long status = 0;
    int64_t bytes = 0;
    std::string message;
    std::filesystem::path path;  // the target, once it is in place
    bool Ok() const { return error == HttpError::None; }
};

using HttpHandle = uint64_t;

class HttpClient {
public:
    static constexpr size_t kMaxWorkers = 4;
    static constexpr double kMaxTimeoutSeconds = 3600;

    static HttpClient& Instance();
    HttpClient() = default;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpHandle Download(HttpRequest request, std::function<void(const HttpResult&)> done);
    void Cancel(HttpHandle handle);
    size_t Active() const;
    // Blocks until every worker has ended (tests, shutdown); results are still delivered on the next frames.
    void WaitForIdle();

    static bool IsAllowedUrl(std::string_view url);
    // The schemes a redirect of url may lead to: an https address stays on https.
    static const char* RedirectProtocolsFor(std::string_view url);

private:
    struct Job {
        HttpHandle handle = 0;
        std::filesystem::path target;
        HttpRequest request;
        std::function<void(const HttpResult&)> done;
        std::atomic<bool> cancel{false};
        std::atomic<bool> finished{false};
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> ended{false};
    };

    void Work(Worker& worker);
    void Run(Job& job);
    void ReapFinished();
    void Refuse(HttpError error, std::string message, std::function<void(const HttpResult&)> done) const;

    Delivery delivery_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> jobs_;     // queued or running
    std::deque<std::shared_ptr<Job>> pending_;  // waiting for a worker
    std::vector<std::shared_ptr<Worker>> workers_;
    size_t running_ = 0;                         // workers still taking jobs
    HttpHandle lastHandle_ = 0;
};

}  // namespace engine::services
