/*
 * Checks the path from a games sign-in to a cloud leaderboard against scripted services.
 * Initialization comes first, then the games sign-in, which yields a server auth code; that code
 * signs the player in to the cloud, and only then do board queries succeed. Answers arrive on
 * later frames, so the helpers start a call, confirm that nothing has come back yet, and run
 * frames until it does. The tests share singleton services, and Services::Get().Reset() stands for
 * a new launch within a test.
 */
#include <gtest/gtest.h>

#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "platform/services/leaderboard/LeaderboardStore.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/playgames/PlayGames.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class LeaderboardTest : public ServiceTest {
protected:
    // Must be handed a task straight from the call that made it, since a task that is already
    // completed fails the first check. After 20 seconds without an answer the task comes back
    // still pending, so callers check its state themselves.
    template <typename T>
    Task<T> Await(Task<T> task) {
        EXPECT_FALSE(task.IsCompleted());
        SecondsUntil([&] { return task.IsCompleted(); }, 20);
        return task;
    }
    // Returns nullopt when no callback came before the wait ran out, which is how a call that
    // never answers shows up in the case table.
    std::optional<SignInStatus> SignInGames(bool manual = false) {
        std::optional<SignInStatus> status;
        auto& games = PlayGamesPlatform::Instance();
        auto done = [&](SignInStatus s) { status = s; };
        manual ? games.ManuallyAuthenticate(done) : games.Authenticate(done);
        EXPECT_FALSE(status);
        SecondsUntil([&] { return status.has_value(); });
        return status;
    }
    // Gives an empty string when no code arrived.
    std::string AuthCode() {
        std::optional<std::string> code;
        PlayGamesPlatform::Instance().RequestServerSideAccess(true, [&](std::string c) { code = std::move(c); });
        EXPECT_FALSE(code);
        SecondsUntil([&] { return code.has_value(); });
        return code.value_or("");
    }
    // The order matters: cloud sign-in needs initialized services and a code that is requested
    // after the games sign-in. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    void SignInEverywhere() {
        ASSERT_TRUE(Await(CloudServices::Instance().InitializeAsync()).IsCompletedSuccessfully());
        ASSERT_EQ(SignInGames(), SignInStatus::Success);
        ASSERT_TRUE(Await(CloudAuth::Instance().SignInWithGooglePlayGamesAsync(AuthCode())).IsCompletedSuccessfully());
    }
};

TEST_F(LeaderboardTest, GamesSignInFollowsItsScript) {
    struct Case {
        const char* name;
        CallScript script;
        bool online;
        std::optional<SignInStatus> status;
    };
    // The late answer still fits in the default wait of SignInGames, so it counts as a success.
    // The offline case keeps a succeeding script and yet expects InternalError, because the
    // missing network outweighs the script.
    const Case cases[] = {
        {"succeed", CallScript::Succeed(), true, SignInStatus::Success},
        {"internal error", CallScript::Fail(1), true, SignInStatus::InternalError},
        {"canceled", CallScript::Fail(2), true, SignInStatus::Canceled},
        {"late", CallScript::Late(4), true, SignInStatus::Success},
        {"never", CallScript::Never(), true, std::nullopt},
        {"offline", CallScript::Succeed(), false, SignInStatus::InternalError},
    };
    for (const bool manual : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (manual ? " (manual)" : " (silent)"));
            // Without the reset, the success of one case would leave the player authenticated in
            // the next, where a failure expects IsAuthenticated to be false.
            Services::Get().Reset();
            Reachability::SetReachable(c.online);
            Script().Set("playGames", manual ? "manualAuthenticate" : "authenticate", c.script);
            EXPECT_EQ(SignInGames(manual), c.status);
            // An empty status compares unequal to Success, so the case without an answer expects
            // false here too.
            EXPECT_EQ(PlayGamesPlatform::Instance().IsAuthenticated(), c.status == SignInStatus::Success);
        }
    }
}

TEST_F(LeaderboardTest, ServerAuthCodesAreSingleUseAndNeverLogged) {
    Script().SetValue("playGames", "userName", "Ida");
    ASSERT_TRUE(Await(CloudServices::Instance().InitializeAsync()).IsCompletedSuccessfully());
    ASSERT_EQ(SignInGames(), SignInStatus::Success);
    EXPECT_EQ(PlayGamesPlatform::Instance().UserName(), "Ida");
    const std::string code = AuthCode();
    ASSERT_FALSE(code.empty());
    // This second request does not cancel the first code, which is still accepted by the sign-in
    // below.
    EXPECT_NE(AuthCode(), code);  // a fresh code per request

    auto& auth = CloudAuth::Instance();
    int signedIn = 0;
    std::vector<int> failures;
    auth.SignedIn.AddListener([&] { ++signedIn; });
    auth.SignInFailed.AddListener([&](const ServiceError& e) { failures.push_back(e.code); });
    ASSERT_TRUE(Await(auth.SignInWithGooglePlayGamesAsync(code)).IsCompletedSuccessfully());
    EXPECT_TRUE(auth.IsSignedIn());
    EXPECT_EQ(signedIn, 1);
    // Kept from before the sign-out, to compare with the player of the last sign-in.
    const std::string player = auth.PlayerId();

    auth.SignOut();
    // The code was used up by the first sign-in, so the same text is now refused with
    // InvalidParameters, and the player stays signed out.
    auto reused = Await(auth.SignInWithGooglePlayGamesAsync(code));
    ASSERT_TRUE(reused.IsFaulted());
    EXPECT_EQ(reused.Error().domain, ServiceDomain::Auth);
    EXPECT_EQ(reused.Error().code, static_cast<int>(AuthErrorCode::InvalidParameters));
    // Exactly one entry also shows that the successful sign-in raised no failure event.
    EXPECT_EQ(failures, std::vector<int>{static_cast<int>(AuthErrorCode::InvalidParameters)});
    EXPECT_FALSE(auth.IsSignedIn());

    // The same games account signs in to the same cloud player.
    ASSERT_TRUE(Await(auth.SignInWithGooglePlayGamesAsync(AuthCode())).IsCompletedSuccessfully());
    EXPECT_EQ(auth.PlayerId(), player);
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
}

TEST_F(LeaderboardTest, CloudCallsNeedTheServicesAndTheNetwork) {
    auto& auth = CloudAuth::Instance();
    // Even a call refused for lack of initialization answers through its task on a later frame, as
    // Await checks.
    auto early = Await(auth.SignInAnonymouslyAsync());
    EXPECT_EQ(early.Error().code, static_cast<int>(AuthErrorCode::NotInitialized));
    Reachability::SetReachable(false);
    auto init = Await(CloudServices::Instance().InitializeAsync());
    EXPECT_EQ(init.Error().code, static_cast<int>(AuthErrorCode::Network));
    Reachability::SetReachable(true);
    // Initialization that failed offline can be tried again once the network is back.
    SignInEverywhere();
    Reachability::SetReachable(false);
    auto page = Await(CloudLeaderboard::Instance().GetScoresAsync("Wave"));
    EXPECT_EQ(page.Error().domain, ServiceDomain::Leaderboard);
    EXPECT_EQ(page.Error().code, static_cast<int>(LeaderboardErrorCode::Network));
}

TEST_F(LeaderboardTest, TheSeededBoardPagesByOffsetAndLimit) {
    SignInEverywhere();
    auto& board = CloudLeaderboard::Instance();
    // The braces hold offset and limit. Ranks count from 0 over the whole board, not within the
    // page.
    auto top = Await(board.GetScoresAsync("Wave", {0, 10}));
    ASSERT_TRUE(top.IsCompletedSuccessfully());
    const auto& page = top.Result();
    EXPECT_EQ(page.total, static_cast<int>(LeaderboardStore::SeedPlayers().size()));
    ASSERT_EQ(page.results.size(), 10u);
    EXPECT_EQ(page.results[0].rank, 0);
    EXPECT_EQ(page.results[0].playerName, "BladeRunner");
    EXPECT_EQ(page.results[0].metadata, R"({"profile":1})");
    for (size_t i = 1; i < page.results.size(); ++i) EXPECT_GE(page.results[i - 1].score, page.results[i].score);

    // With 30 entries on the board, offset 25 leaves ranks 25 to 29, so a limit of 10 returns a
    // short page of 5 and no error.
    auto tail = Await(board.GetScoresAsync("Wave", {25, 10}));
    EXPECT_EQ(tail.Result().results.size(), 5u);
    EXPECT_EQ(tail.Result().results[0].rank, 25);
    // A limit of 0 is an error, not an empty page.
    EXPECT_TRUE(Await(board.GetScoresAsync("Wave", {0, 0})).IsFaulted());
    auto unknown = Await(board.GetScoresAsync("Weekly"));
    EXPECT_EQ(unknown.Error().code, static_cast<int>(LeaderboardErrorCode::LeaderboardNotFound));
}

TEST_F(LeaderboardTest, OwnEntryIsNotFoundUntilAScoreIsAdded) {
    SignInEverywhere();
    auto& board = CloudLeaderboard::Instance();
    // Being signed in does not create an entry, so the lookup faults with EntryNotFound until a
    // score is added.
    auto missing = Await(board.GetPlayerScoreAsync("Wave"));
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_EQ(missing.Error().domain, ServiceDomain::Leaderboard);
    EXPECT_EQ(missing.Error().code, static_cast<int>(LeaderboardErrorCode::EntryNotFound));

    auto added = Await(board.AddPlayerScoreAsync("Wave", 90, {nlohmann::json{{"profile", 5}}}));
    ASSERT_TRUE(added.IsCompletedSuccessfully());
    EXPECT_EQ(added.Result().rank, 5);  // behind 148, 131, 117, 102, 96
    // A lower score does not replace the best one.
    EXPECT_EQ(Await(board.AddPlayerScoreAsync("Wave", 12)).Result().score, 90);
    auto own = Await(board.GetPlayerScoreAsync("Wave"));
    ASSERT_TRUE(own.IsCompletedSuccessfully());
    EXPECT_EQ(own.Result().score, 90);
    // The lower score came without metadata and did not wipe what was stored with the best one.
    EXPECT_EQ(own.Result().metadata, R"({"profile":5})");
    EXPECT_EQ(own.Result().playerId, CloudAuth::Instance().PlayerId());

    // A range of 2 takes two neighbours on either side: the own rank is 5, so ranks 3 to 7 come
    // back and the player sits at index 2.
    auto range = Await(board.GetPlayerRangeAsync("Wave", 2));
    ASSERT_TRUE(range.IsCompletedSuccessfully());
    ASSERT_EQ(range.Result().size(), 5u);
    EXPECT_EQ(range.Result()[2].playerId, CloudAuth::Instance().PlayerId());

    // A score that is not a number is refused, and so is metadata whose JSON is an array; the
    // object above was accepted.
    EXPECT_TRUE(Await(board.AddPlayerScoreAsync("Wave", std::nan(""))).IsFaulted());
    EXPECT_TRUE(Await(board.AddPlayerScoreAsync("Wave", 5, {nlohmann::json::array({1})})).IsFaulted());
}

TEST_F(LeaderboardTest, NamesAreStoredAsGivenAndSurviveARestart) {
    SignInEverywhere();
    // The quote and the SQL words must come back unchanged, as plain text.
    const std::string tricky = "Robert'); DROP TABLE scores;--";
    auto named = Await(CloudAuth::Instance().UpdatePlayerNameAsync(tricky));
    ASSERT_TRUE(named.IsCompletedSuccessfully());
    EXPECT_EQ(named.Result(), tricky);
    // 200 beats the best seeded score of 148, so the one-entry page read after the restart must
    // hold this player.
    Await(CloudLeaderboard::Instance().AddPlayerScoreAsync("Wave", 200));
    // An empty name and one of 51 characters are both refused, and the name set before them stays.
    EXPECT_TRUE(Await(CloudAuth::Instance().UpdatePlayerNameAsync("")).IsFaulted());
    EXPECT_TRUE(Await(CloudAuth::Instance().UpdatePlayerNameAsync(std::string(51, 'x'))).IsFaulted());

    Services::Get().Reset();
    SignInEverywhere();
    EXPECT_EQ(CloudAuth::Instance().PlayerName(), tricky);
    auto top = Await(CloudLeaderboard::Instance().GetScoresAsync("Wave", {0, 1}));
    EXPECT_EQ(top.Result().results[0].playerName, tricky);
    // The added entry outlives the reset and is counted once on top of the seeded players.
    EXPECT_EQ(top.Result().total, static_cast<int>(LeaderboardStore::SeedPlayers().size()) + 1);
}

TEST_F(LeaderboardTest, QueriesBeforeTheCloudSignInFail) {
    ASSERT_TRUE(Await(CloudServices::Instance().InitializeAsync()).IsCompletedSuccessfully());
    auto page = Await(CloudLeaderboard::Instance().GetScoresAsync("Wave"));
    EXPECT_EQ(page.Error().code, static_cast<int>(LeaderboardErrorCode::NotSignedIn));
    // Only getScores is scripted to stay silent, so the sign-in steps that follow still answer.
    Script().Set("leaderboard", "getScores", CallScript::Never());
    SignInEverywhere();
    auto never = CloudLeaderboard::Instance().GetScoresAsync("Wave");
    // The query must stay pending for the whole 20 seconds; it is not turned into an error.
    RunFor(20);
    EXPECT_FALSE(never.IsCompleted());
}

}  // namespace
}  // namespace engine::services::testing
