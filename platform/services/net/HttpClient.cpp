/*
 * Downloads http and https addresses into files in the data folder on a small pool of worker
 * threads. Download checks a request, queues it as a job and starts a worker if fewer than
 * kMaxWorkers run; each worker takes jobs until the queue is empty and then ends. Run fetches one
 * job with curl into a .part file, renames it on success and hands the result to delivery_. The
 * job, queue and worker lists and the running count are guarded by mutex_, while a job's cancel
 * and finished flags are atomics that are also read without it.
 */
#include "platform/services/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace fs = std::filesystem;
namespace {

// curl's global setup has to be complete before a worker creates a handle, so Download calls this
// before it starts a thread.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared between the worker and curl's callbacks.
struct Transfer {
    FILE* file = nullptr;
    // Counts only bytes that were handed to the file in full.
    int64_t received = 0;
    int64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    // Points at the job's atomic flag, which Cancel sets from another thread. The callbacks run on
    // the worker inside curl_easy_perform, so the other fields need no lock.
    const std::atomic<bool>* cancel = nullptr;
    const Delivery* delivery = nullptr;
    std::function<void(int64_t, int64_t)> onProgress;
    // -1 means nothing has been reported yet.
    int64_t lastReported = -1;
};

// Returning fewer bytes than were offered makes curl stop with a general write error, so the flags
// record the real cause for Run. The limit is tested before writing: with maxBytes 1000 and 900
// received, a block of 200 is refused whole and the file stays at 900.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->received + static_cast<int64_t>(bytes) > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    if (std::fwrite(data, 1, bytes, t->file) != bytes) {
        t->writeFailed = true;
        return 0;
    }
    t->received += static_cast<int64_t>(bytes);
    return bytes;
}

// A non-zero return makes curl abort, which is how a cancel reaches a running transfer. total is 0
// while the server has not given a size.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->cancel->load()) return 1;
    if (total > t->maxBytes) {
        t->tooLarge = true;
        return 1;
    }
    // Report each whole percent (or each 256 KiB while the size is unknown).
    const int64_t step = total > 0 ? std::max<int64_t>(1, total / 100) : 256 * 1024;
    // The first bytes and the final count are reported whatever the step. For a total of 50,000
    // the step is 500; for a total of 40 the division gives 0 and the step is raised to 1.
    if (t->onProgress && now > 0 && (t->lastReported < 0 || now - t->lastReported >= step || now == total)) {
        // curl calls this repeatedly with unchanged numbers, which would otherwise repeat the
        // final report.
        if (now != t->lastReported) {
            t->lastReported = now;
            const int64_t shownTotal = total > 0 ? static_cast<int64_t>(total) : -1;
            const int64_t received = now;
            // The callback is copied because Transfer lives on the worker's stack and may be gone
            // when the frame comes. An unknown total is passed as -1.
            t->delivery->NextFrame([fn = t->onProgress, received, shownTotal] { fn(received, shownTotal); });
        }
    }
    return 0;
}

// O_NOFOLLOW: a planted link at the part file's place must not redirect the write.
FILE* OpenPart(const fs::path& part) {
    // O_TRUNC drops what an earlier attempt left, so a download starts from zero. Mode 0600 keeps
    // the file private to the user.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "wb");
    // fdopen takes over the descriptor only when it succeeds.
    if (f == nullptr) ::close(fd);
    return f;
}

// Appends to the whole name, so a.zip becomes a.zip.part. Staying in the target's folder lets the
// final rename work within one file system.
fs::path PartFor(const fs::path& target) {
    fs::path part = target;
    part += ".part";
    return part;
}

}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::InvalidUrl: return "InvalidUrl";
        case HttpError::PathRefused: return "PathRefused";
        case HttpError::Busy: return "Busy";
        case HttpError::Offline: return "Offline";
        case HttpError::Network: return "Network";
        case HttpError::Timeout: return "Timeout";
        case HttpError::TooLarge: return "TooLarge";
        case HttpError::HttpStatus: return "HttpStatus";
        case HttpError::Canceled: return "Canceled";
        case HttpError::FileError: return "FileError";
        case HttpError::InvalidRequest: return "InvalidRequest";
    }
    return "Network";
}

HttpClient& HttpClient::Instance() { return Services::Get().Ensure<HttpClient>(); }

HttpClient::~HttpClient() {
    {
        // The lock must be released before WaitForIdle, as that function and the workers take the
        // same mutex. Queued jobs still pass through Run, which ends them as canceled.
        std::lock_guard lock(mutex_);
        for (auto& job : jobs_) job->cancel = true;
    }
    WaitForIdle();
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    // Refuses spaces, line breaks and other control characters anywhere in the address.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) return false;
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 3);
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

// An address that starts on https may be redirected only to https, so a redirect cannot drop the
// encryption. The size test keeps the six-character comparison inside the string.
const char* HttpClient::RedirectProtocolsFor(std::string_view url) {
    const bool secure = url.size() >= 6 && std::equal(url.begin(), url.begin() + 6, "https:", [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) == b;
                        });
    return secure ? "https" : "http,https";
}

// Counts queued jobs as well as running ones.
size_t HttpClient::Active() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->finished; }));
}

void HttpClient::ReapFinished() {
    std::vector<std::shared_ptr<Worker>> ended;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [](const auto& j) { return j->finished.load(); });
        // Moves ended workers behind the live ones so they can be taken out as one block. They
        // must be joined before they are destroyed, since destroying a joinable std::thread
        // terminates the program.
        auto split = std::partition(workers_.begin(), workers_.end(), [](const auto& w) { return !w->ended; });
        ended.assign(split, workers_.end());
        workers_.erase(split, workers_.end());
    }
    for (auto& worker : ended) worker->thread.join();
}

void HttpClient::WaitForIdle() {
    // Workers end once the queue is empty, so joining them waits for every queued job.
    std::vector<std::shared_ptr<Worker>> all;
    {
        std::lock_guard lock(mutex_);
        // The joins happen without the lock because workers need it to fetch their next job.
        // Calling this on a worker thread would make it join itself.
        all.swap(workers_);
    }
    for (auto& worker : all) worker->thread.join();
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [](const auto& j) { return j->finished.load(); });
}

void HttpClient::Work(Worker& worker) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(mutex_);
            // The empty check and the decrement share one lock. Otherwise Download could see a
            // full pool, start no thread and leave its job queued with no worker to take it.
            if (pending_.empty()) {
                --running_;
                worker.ended = true;
                return;
            }
            job = std::move(pending_.front());
            pending_.pop_front();
        }
        Run(*job);
        // Set after Run has returned, so the target counts as busy until its part file is renamed
        // or removed.
        job->finished = true;
    }
}

// Download can call this while it holds mutex_, so done goes through delivery_; calling it
// directly would lock up if it started another download.
void HttpClient::Refuse(HttpError error, std::string message, std::function<void(const HttpResult&)> done) const {
    Log::Warningf("[Http] request refused: {}", message);
    HttpResult result;
    result.error = error;
    result.message = std::move(message);
    delivery_.NextFrame([done, result] {
        if (done) done(result);
    });
}

// Returns 0 for a refused request, whose reason arrives through done. The checks run before
// anything is queued, so a refusal leaves no job behind.
HttpHandle HttpClient::Download(HttpRequest request, std::function<void(const HttpResult&)> done) {
    ReapFinished();
    if (!IsAllowedUrl(request.url)) {
        Refuse(HttpError::InvalidUrl, "only http and https addresses are fetched", std::move(done));
        return 0;
    }
    const fs::path folder = DataFolder::Path();
    // The part file is checked as well as the target, because it is the path that is written
    // first.
    if (request.target.empty() || !request.target.has_filename() || !Files::IsInside(folder, request.target) ||
        !Files::IsInside(folder, PartFor(request.target))) {
        Refuse(HttpError::PathRefused, "the target is outside the data folder", std::move(done));
        return 0;
    }
    // Rejects NaN and infinity too, which could not be converted to whole milliseconds for curl.
    // Zero is out because curl takes it as no limit or its own default.
    const auto inRange = [](double s) { return std::isfinite(s) && s > 0 && s <= kMaxTimeoutSeconds; };
    if (!inRange(request.timeoutSeconds) || !inRange(request.connectTimeoutSeconds)) {
        Refuse(HttpError::InvalidRequest, "a time-out lies outside 0 to 3600 s", std::move(done));
        return 0;
    }
    if (!Reachability::IsReachable()) {
        Refuse(HttpError::Offline, "the network is not reachable", std::move(done));
        return 0;
    }
    auto job = std::make_shared<Job>();
    {
        std::lock_guard lock(mutex_);
        // Normalizing makes a/../b.bin and b.bin compare equal. Two jobs on one target would write
        // the same part file, so the search and the insertion below stay under one lock.
        const fs::path target = fs::absolute(request.target).lexically_normal();
        for (const auto& other : jobs_) {
            if (!other->finished && other->target == target) {
                Refuse(HttpError::Busy, "the target is already being downloaded", std::move(done));
                return 0;
            }
        }
        job->handle = ++lastHandle_;
        job->target = target;
        job->request = std::move(request);
        job->done = std::move(done);
        jobs_.push_back(job);
        pending_.push_back(job);
        InitCurlOnce();
        Log::Infof("[Http] download {} queued", job->handle);
        // With a full pool the job just waits: a worker cannot end while pending_ holds something.
        if (running_ < kMaxWorkers) {
            ++running_;
            auto worker = std::make_shared<Worker>();
            workers_.push_back(worker);
            // The raw pointer stays valid because the Worker is kept until its thread is joined.
            // The new thread first waits for mutex_, so worker->thread is assigned before the
            // worker can mark itself ended.
            worker->thread = std::thread([this, worker = worker.get()] { Work(*worker); });
        }
    }
    return job->handle;
}

// Only sets the flag; the job ends later, and done still gets its result. An unknown handle does
// nothing.
void HttpClient::Cancel(HttpHandle handle) {
    std::lock_guard lock(mutex_);
    for (auto& job : jobs_) {
        if (job->handle == handle) job->cancel = true;
    }
}

void HttpClient::Run(Job& job) {
    const HttpRequest& request = job.request;
    const auto& done = job.done;
    HttpResult result;
    const fs::path target = request.target;
    const fs::path part = PartFor(target);
    std::error_code ec;
    // The error is not checked here, since a missing folder makes OpenPart fail and the job then
    // ends with FileError.
    fs::create_directories(target.parent_path(), ec);

    Transfer transfer;
    if (!job.cancel) transfer.file = OpenPart(part);
    // A negative limit becomes 0. curl treats 0 as unlimited, but OnWrite then refuses the first
    // byte.
    transfer.maxBytes = std::max<int64_t>(0, request.maxBytes);
    transfer.cancel = &job.cancel;
    transfer.delivery = &delivery_;
    transfer.onProgress = request.onProgress;

    if (job.cancel) {
        result.error = HttpError::Canceled;  // while it waited in the queue
    } else if (transfer.file == nullptr) {
        result.error = HttpError::FileError;
        result.message = "cannot write the temporary file";
    } else {
        CURL* curl = curl_easy_init();
        const std::string agent = std::string(Device::ProductName()) + "/" + Device::AppVersion();
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocolsFor(request.url));
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for time-outs, which do not work reliably with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds * 1000));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
        // Lets curl refuse early when the server announces the size; OnWrite enforces the limit
        // when it does not.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Without this curl never calls OnProgress, and a cancel would go unnoticed.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        curl_easy_cleanup(curl);
        // Writes are buffered, so a full disk may show up only here. Syncing before the rename
        // keeps a crash from leaving the target name on incomplete data.
        const bool flushed = std::fflush(transfer.file) == 0 && ::fsync(::fileno(transfer.file)) == 0;
        const bool closed = std::fclose(transfer.file) == 0;
        result.bytes = transfer.received;

        // The order matters: a cancel, an oversized body and a failed write all reach rc as
        // general abort codes, so the flags are asked before rc. The status comes last because
        // curl reports a 404 as success and its body has been written to the part file.
        if (job.cancel) result.error = HttpError::Canceled;
        else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) result.error = HttpError::TooLarge;
        else if (rc == CURLE_OPERATION_TIMEDOUT) result.error = HttpError::Timeout;
        else if (transfer.writeFailed || !flushed || !closed) result.error = HttpError::FileError;
        else if (rc == CURLE_UNSUPPORTED_PROTOCOL) result.error = HttpError::InvalidUrl;
        else if (rc != CURLE_OK) result.error = HttpError::Network;
        else if (result.status < 200 || result.status > 299) result.error = HttpError::HttpStatus;
        result.message = result.error == HttpError::HttpStatus ? "status " + std::to_string(result.status)
                         : rc != CURLE_OK                      ? curl_easy_strerror(rc)
                                                               : "";
    }
    if (result.Ok()) {
        // Rename replaces an existing target in one step, so the old file stays whole until the
        // new one is complete.
        fs::rename(part, target, ec);
        if (ec) {
            result.error = HttpError::FileError;
            result.message = "cannot move the download into place";
        } else {
            result.path = target;
        }
    }
    // Also runs for jobs canceled in the queue, where a missing part file is not an error.
    if (!result.Ok()) fs::remove(part, ec);
    Log::Infof("[Http] download {} ended: {} ({} bytes, status {})", job.handle, HttpErrorName(result.error),
               result.bytes, result.status);
    // Both values are captured by copy, because the job may be gone by the time the callback runs.
    delivery_.NextFrame([done, result] {
        if (done) done(result);
    });
}

}  // namespace engine::services
