// Every stand-in that writes keeps to the data folder, whatever it is asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

#include "platform/services/admob/Consent.h"
#include "platform/services/android/Intents.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/firebase/RemoteConfig.h"
#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "platform/services/net/HttpClient.h"
#include "platform/services/playgames/PlayGames.h"
#include "platform/services/plugins/SharePlugin.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {
namespace fs = std::filesystem;

// Compares the sandbox before and after the services have been used; only entries below its "data"
// folder may be new.
class DataFolderTest : public ServiceTest {
protected:
    // Lists files and folders relative to the sandbox and drops those whose first component is
    // "data". "cwd" and "console.json" are kept, "data/MoreGames/ok.png" is not.
    std::set<fs::path> Outside() const {
        std::set<fs::path> found;
        for (const auto& e : fs::recursive_directory_iterator(Sandbox())) {
            const auto rel = e.path().lexically_relative(Sandbox());
            if (*rel.begin() != "data") found.insert(rel);
        }
        return found;
    }
    // Waits for completion only; a faulted task ends the wait too, and its error is not looked at.
    template <typename T>
    void Await(const Task<T>& task) {
        SecondsUntil([&] { return task.IsCompleted(); });
    }
};

TEST_F(DataFolderTest, NoStandInWritesOutsideTheDataFolder) {
    const fs::path server = Sandbox() / "console.json";
    Files::WriteAllTextAtomic(server, R"({"torvane_revive_timer": "8"})");
    fs::create_directories(Sandbox() / "cwd");
    // Taken after the server file and the working folder are created, so both belong to the
    // baseline.
    const std::set<fs::path> before = Outside();
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process, so it is put back below before the
    // results are checked.
    fs::current_path(Sandbox() / "cwd");  // relative writes would land here

    Analytics::Instance().LogEvent("GameStart");
    CrashLog::Instance().Log("line");
    auto& rc = RemoteConfig::DefaultInstance();
    rc.SetServerFile(server);
    Await(rc.FetchAsync(TimeSpan::Zero()));
    Await(rc.ActivateAsync());
    bool consent = false;
    ConsentInformation::Instance().Update({}, [&](const auto&) { consent = true; });
    SecondsUntil([&] { return consent; });
    Await(CloudServices::Instance().InitializeAsync());
    PlayGamesPlatform::Instance().Authenticate([](SignInStatus) {});
    RunFor(1);
    std::string code;
    PlayGamesPlatform::Instance().RequestServerSideAccess(true, [&](std::string c) { code = c; });
    // The code arrives in the callback on a later frame, and the sign-in below needs it.
    RunFor(1);
    Await(CloudAuth::Instance().SignInWithGooglePlayGamesAsync(code));
    Await(CloudLeaderboard::Instance().AddPlayerScoreAsync("Wave", 3));
    SharePlugin::Instance().ShareText(nullptr, "s", "b", "https://example.org", 109);
    Intents::Instance().SendMail({{"a@example.org"}, "s", "b"});

    LoopbackHttpServer http;
    http.Route("/f", {200, "file", {}, true, false, {}});
    // The first three climb out of the data folder, the third by way of a subfolder. The last is
    // allowed and shows that downloads from this server do work.
    for (const std::string target : {"../x", "../../x", "cache/../../x", "MoreGames/ok.png"}) {
        HttpRequest request;
        request.url = http.Url("/f");
        request.target = Data() / target;
        HttpClient::Instance().Download(request, nullptr);
    }
    HttpRequest relative;
    relative.url = http.Url("/f");
    // Resolved against the working directory, this would leave a file in "cwd", which has to stay
    // empty.
    relative.target = "relative.png";
    HttpClient::Instance().Download(relative, nullptr);
    // Workers finish first, then frames deliver what is pending, and only then are the stores
    // closed and the folders compared.
    HttpClient::Instance().WaitForIdle();
    RunFor(2);
    Services::Get().Reset();  // closes the stores

    fs::current_path(previous);
    EXPECT_EQ(Outside(), before);
    EXPECT_TRUE(fs::is_empty(Sandbox() / "cwd"));
    EXPECT_TRUE(fs::exists(Data() / "MoreGames" / "ok.png"));
    // Without these files the test could pass simply because nothing had been written at all.
    for (const char* file : {"analytics.jsonl", "crash.log", "remote_config.json", "consent.json", "leaderboard.db",
                             "shares.jsonl"}) {
        EXPECT_TRUE(fs::exists(Data() / file)) << file;
    }
}

}  // namespace
}  // namespace engine::services::testing
