/*
 * Runs real downloads against a loopback server and checks results, files and the number of
 * requests that got through. Fetch starts a download, waits for the worker and then advances
 * frames, because the callback is delivered on a later frame and not from the worker. A body is
 * stored under its target name only after a complete, successful download, so failed ones must
 * leave neither a new file nor a ".part" file. Requests with a forbidden address, target or
 * time-out have to be refused before the server sees them.
 */
#include "platform/services/net/HttpClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/net/Reachability.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

using Response = LoopbackHttpServer::Response;

class HttpTest : public ServiceTest {
protected:
    // Runs a download to its end; the worker is awaited, the result arrives on the next frame.
    HttpResult Fetch(HttpRequest request) {
        std::optional<HttpResult> result;
        // The callback writes to a local variable, so Fetch has to stay here until the answer is
        // in.
        HttpClient::Instance().Download(std::move(request), [&](const HttpResult& r) { result = r; });
        EXPECT_FALSE(result);
        HttpClient::Instance().WaitForIdle();
        EXPECT_FALSE(result);  // only on a later frame
        FramesUntil([&] { return result.has_value(); }, 5);
        // If no callback came in time, this gives the test a failed result with a readable message
        // instead of an empty optional.
        return result.value_or(HttpResult{HttpError::Network, 0, 0, "no answer", {}});
    }
    HttpRequest To(const std::string& path, const std::string& file = "MoreGames/logo.png") {
        HttpRequest r;
        r.url = server.Url(path);
        r.target = Data() / file;
        return r;
    }
    bool Exists(const std::string& file) const { return std::filesystem::exists(Data() / file); }

    // A new fixture is built for each test, so the request count starts at zero every time.
    LoopbackHttpServer server;
};

TEST_F(HttpTest, A200AnswerIsRenamedIntoPlace) {
    const std::string body(200'000, 'x');
    server.Route("/logo.png", {200, body, {}, true, false, {}});
    std::vector<std::pair<int64_t, int64_t>> progress;
    HttpRequest request = To("/logo.png");
    request.onProgress = [&](int64_t got, int64_t total) { progress.emplace_back(got, total); };
    const HttpResult result = Fetch(request);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.bytes, 200'000);
    EXPECT_EQ(result.path, Data() / "MoreGames/logo.png");
    EXPECT_EQ(ReadData("MoreGames/logo.png"), body);
    // The temporary name must be gone once the file has been renamed.
    EXPECT_FALSE(Exists("MoreGames/logo.png.part"));
    ASSERT_FALSE(progress.empty());
    // The last progress call has to report the full size, with the received bytes equal to the
    // total.
    EXPECT_EQ(progress.back(), std::make_pair(int64_t{200'000}, int64_t{200'000}));
}

TEST_F(HttpTest, FailuresLeaveNoFileAndKeepAnEarlierOne) {
    struct Case {
        const char* name;
        Response response;
        int64_t maxBytes;
        double timeout;
        HttpError error;
    };
    // Declares 1000 bytes but sends 100, so the connection ends 900 bytes short.
    Response cut{200, std::string(100, 'a'), 1000, true, false, {}};
    // Sends 5000 bytes without declaring a size, so the cap of 1000 can only be noticed while the
    // body streams in.
    Response unsized{200, std::string(5000, 'b'), {}, false, false, {}};
    // Declares a body and then sends nothing, so only a time-out or a cancel ends the download.
    Response stall{200, "", 1000, true, true, {}};
    const Case cases[] = {
        {"404", {404, "missing", {}, true, false, {}}, 1 << 20, 10, HttpError::HttpStatus},
        {"500", {500, "oops", {}, true, false, {}}, 1 << 20, 10, HttpError::HttpStatus},
        {"cut-off body", cut, 1 << 20, 10, HttpError::Network},
        {"declared size over the cap", {200, std::string(5000, 'c'), {}, true, false, {}}, 1000, 10, HttpError::TooLarge},
        {"streamed size over the cap", unsized, 1000, 10, HttpError::TooLarge},
        {"time-out", stall, 1 << 20, 0.3, HttpError::Timeout},
        {"redirect to a file address", {302, "", {}, true, false, "file:///etc/hostname"}, 1 << 20, 10, HttpError::InvalidUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/x", c.response);
        // First round: the target does not exist yet, and neither it nor its ".part" file may
        // remain after the failure.
        HttpRequest request = To("/x", "new.bin");
        request.maxBytes = c.maxBytes;
        request.timeoutSeconds = c.timeout;
        const HttpResult fresh = Fetch(request);
        EXPECT_EQ(fresh.error, c.error) << fresh.message;
        EXPECT_FALSE(Exists("new.bin"));
        EXPECT_FALSE(Exists("new.bin.part"));

        // Second round: the same failure with a file already in place, whose content must survive
        // untouched.
        Files::WriteAllTextAtomic(Data() / "kept.bin", "earlier");
        request.target = Data() / "kept.bin";
        EXPECT_EQ(Fetch(request).error, c.error);
        EXPECT_EQ(ReadData("kept.bin"), "earlier");
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    // Besides foreign schemes, the list holds an address without a scheme, one without a host and
    // one with a space in it.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                            "127.0.0.1/x", "http:///x", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(url);
        HttpRequest request = To("/x", "refused.bin");
        request.url = url;
        EXPECT_EQ(Fetch(request).error, HttpError::InvalidUrl);
        EXPECT_FALSE(Exists("refused.bin"));
    }
    // Refused before any connection is made, so not even the loopback addresses were contacted.
    EXPECT_EQ(server.Requests(), 0);
    // Schemes are compared without regard to case.
    EXPECT_TRUE(HttpClient::IsAllowedUrl("HTTPS://example.org/x"));
}

TEST_F(HttpTest, TargetsOutsideTheDataFolderAreRefused) {
    server.Route("/x", {200, "data", {}, true, false, {}});
    // Two relative paths that both resolve to "x" next to the data folder, which is checked below,
    // and one absolute path.
    for (const std::string target : {"../x", "MoreGames/../../x", "/tmp/torvane-outside"}) {
        SCOPED_TRACE(target);
        HttpRequest request = To("/x");
        request.target = target.front() == '/' ? std::filesystem::path(target) : Data() / target;
        EXPECT_EQ(Fetch(request).error, HttpError::PathRefused);
    }
    HttpRequest folder = To("/x");
    // The data folder itself lies inside the permitted area but is a directory, not a file that
    // can be written.
    folder.target = Data();
    EXPECT_EQ(Fetch(folder).error, HttpError::PathRefused);
    EXPECT_FALSE(std::filesystem::exists(Sandbox() / "x"));
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(HttpTest, CancelStopsADownload) {
    server.Route("/stall", {200, "", 1000, true, true, {}});
    std::optional<HttpResult> result;
    const HttpHandle handle =
        HttpClient::Instance().Download(To("/stall", "c.bin"), [&](const HttpResult& r) { result = r; });
    EXPECT_EQ(HttpClient::Instance().Active(), 1u);
    // Canceling does not silence the callback; it still arrives on a later frame, with Canceled as
    // its error.
    HttpClient::Instance().Cancel(handle);
    HttpClient::Instance().WaitForIdle();
    FramesUntil([&] { return result.has_value(); }, 5);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpError::Canceled);
    EXPECT_FALSE(Exists("c.bin"));
    EXPECT_FALSE(Exists("c.bin.part"));
}

TEST_F(HttpTest, OfflineAndBusyTargetsAreRefused) {
    Reachability::SetReachable(false);
    EXPECT_EQ(Fetch(To("/x")).error, HttpError::Offline);
    Reachability::SetReachable(true);

    server.Route("/stall", {200, "", 1000, true, true, {}});
    HttpRequest slow = To("/stall", "same.bin");
    slow.timeoutSeconds = 0.3;
    std::optional<HttpResult> first;
    HttpClient::Instance().Download(slow, [&](const HttpResult& r) { first = r; });
    // The first download still holds "same.bin", so a second one for that target is turned down at
    // once instead of writing to the same file.
    EXPECT_EQ(Fetch(To("/stall", "same.bin")).error, HttpError::Busy);
    FramesUntil([&] { return first.has_value(); }, 5);
    EXPECT_EQ(first->error, HttpError::Timeout);
    // Only the first stalled download reached the server; the offline and the busy one were
    // refused beforehand.
    EXPECT_EQ(server.Requests(), 1);
}

// Reads the thread count from Linux's /proc. "Threads:" is 8 characters long, and stoi skips the
// blanks before the number. Returns -1 if the line is not found.
int ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

// Many downloads at once share a few workers; the ones still queued end when canceled.
TEST_F(HttpTest, DownloadsShareASmallPoolOfWorkers) {
    server.Route("/stall", {200, "", 1000, true, true, {}});
    // Threads that already run, for whatever purpose, are subtracted, so only those added by the
    // downloads count.
    const int before = ThreadsOfThisProcess();
    std::vector<HttpHandle> handles;
    std::vector<HttpResult> results;
    for (int i = 0; i < 12; ++i) {
        handles.push_back(HttpClient::Instance().Download(To("/stall", "pool" + std::to_string(i) + ".bin"),
                                                          [&](const HttpResult& r) { results.push_back(r); }));
    }
    EXPECT_LE(ThreadsOfThisProcess() - before, static_cast<int>(HttpClient::kMaxWorkers));
    // Active includes queued downloads as well as running ones, so all 12 are counted however few
    // workers there are.
    EXPECT_EQ(HttpClient::Instance().Active(), 12u);
    for (HttpHandle h : handles) HttpClient::Instance().Cancel(h);
    HttpClient::Instance().WaitForIdle();
    FramesUntil([&] { return results.size() == 12; }, 5);
    ASSERT_EQ(results.size(), 12u);
    for (const HttpResult& r : results) EXPECT_EQ(r.error, HttpError::Canceled);
}

TEST_F(HttpTest, TimeOutsOutOfRangeAreRefused) {
    // NaN is in the list because comparing it with either bound gives false, so a plain range test
    // can let it through. 1e300 is finite but far too large for an integer count of time.
    for (const double seconds : {0.0, -1.0, 1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(seconds);
        HttpRequest request = To("/x", "t.bin");
        request.timeoutSeconds = seconds;
        EXPECT_EQ(Fetch(request).error, HttpError::InvalidRequest);
        // Built afresh so that the connect time-out is the only bad value in the second request.
        request = To("/x", "t.bin");
        request.connectTimeoutSeconds = seconds;
        EXPECT_EQ(Fetch(request).error, HttpError::InvalidRequest);
    }
    EXPECT_EQ(server.Requests(), 0);
}

// Needs no fixture, as the function depends only on the address. A plain http address may be
// redirected to https, but an https one must stay on https.
TEST(HttpRedirects, AnHttpsAddressNeverFallsBackToHttp) {
    EXPECT_STREQ(HttpClient::RedirectProtocolsFor("https://cdn.example/a.png"), "https");
    EXPECT_STREQ(HttpClient::RedirectProtocolsFor("HTTPS://cdn.example/a.png"), "https");
    EXPECT_STREQ(HttpClient::RedirectProtocolsFor("http://cdn.example/a.png"), "http,https");
}

}  // namespace
}  // namespace engine::services::testing
