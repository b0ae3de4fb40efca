// The leaderboard client: the avatar number, the sign-in chain with its name sync, the
// outcome the login tap hears on every road, score submission and the query failures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "platform/services/leaderboard/LeaderboardStore.h"
#include "platform/services/net/Reachability.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::services::CallScript;
using engine::services::CloudAuth;
using engine::services::CloudLeaderboard;
using engine::services::Services;

// Runs the manager alone on its own object, without screens: a test sets the saved values, calls
// Make(), and then either calls Login() or lets the silent start work. The user name is scripted
// in the constructor so it is in place before a manager exists.
class LeaderBoardServiceTest : public GameFixture {
protected:
    LeaderBoardServiceTest() { Services::Get().Script().SetValue("playGames", "userName", "Ava#4821"); }

    // Saved values a test wants the manager to start from must be set before this call. The single
    // frame lets the new component start. A test that makes several managers destroys each one
    // before the next.
    LeaderBoardManager* Make() {
        manager = engine::GameObject::Create("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
        StepFrames(1);
        return manager;
    }

    // Taps login and waits (at most 20 s) for the outcome; every call of the callback is kept.
    std::vector<bool> Login() {
        std::vector<bool> outcomes;
        manager->ManualLogin([&outcomes](bool ok) { outcomes.push_back(ok); });
        // 20 * 60 frames are 20 s at 60 frames a second; the loop stops at the first outcome.
        for (int i = 0; i < 20 * 60 && outcomes.empty(); ++i) StepFrames(1);
        // Half a second more gives a second, unwanted call time to arrive. It would then be in the
        // result, and {true, true} does not equal {true}.
        StepFrames(30);
        return outcomes;
    }

    // Reads the fake store directly instead of asking the manager, so the check does not depend on
    // the queries under test. It is empty while the player has no row.
    std::optional<engine::services::LeaderboardRow> OwnWave() {
        return CloudLeaderboard::Instance().Store().Entry("Wave", CloudAuth::Instance().PlayerId());
    }

    static bool AnyLogHolds(const std::string& fragment) { return engine::Log::Contains(fragment); }

    LeaderBoardManager* manager = nullptr;
};

TEST_F(LeaderBoardServiceTest, TheAvatarNumberIsDrawnOnceAndKept) {
    // -1 means no number has been drawn yet, so the first manager has to draw one.
    ASSERT_EQ(GameData::LeaderBoardProfile(), -1);
    Make();
    const int drawn = GameData::LeaderBoardProfile();
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, LeaderBoardManager::kProfileCount);
    engine::DestroyImmediate(manager->gameObject());
    // Other seeds would lead to other draws, so a manager that drew again could hardly match all
    // four times.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        engine::Random::InitState(seed);
        Make();
        EXPECT_EQ(GameData::LeaderBoardProfile(), drawn);
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(LeaderBoardServiceTest, AFirstSignInWithWaveOneSendsTheNameAndNoScore) {
    // Wave 1 means no wave completed yet, so the first sign-in has a name to send but no score.
    GameData::set_Wave(1);
    Make();
    // Starting alone signs nobody in here, because no earlier login is stored; the next test sets
    // that flag and needs no tap.
    EXPECT_FALSE(manager->IsLogin());
    EXPECT_EQ(Login(), std::vector<bool>{true});
    EXPECT_TRUE(manager->IsLogin());
    EXPECT_TRUE(manager->isInitialized);
    EXPECT_EQ(CloudAuth::Instance().PlayerName(), "Ava#4821");
    EXPECT_EQ(GameData::GetString(LeaderBoardManager::kPlayerNameKey, ""), "Ava#4821");
    EXPECT_TRUE(GameData::IsBool(LeaderBoardManager::kNameSentKey));
    EXPECT_TRUE(GameData::IsLeaderBoardLogin());
    EXPECT_FALSE(OwnWave().has_value());
    EXPECT_TRUE(AnyLogHolds("SignIn is successful."));
    // Server auth codes ("4/...") never reach the log.
    for (const auto& line : engine::Log::Captured()) EXPECT_EQ(line.text.find("4/"), std::string::npos) << line.text;
}

TEST_F(LeaderBoardServiceTest, ARenamedPlayerIsSentAgainWithTheWaveAtTheSilentStart) {
    GameData::set_Wave(12);
    GameData::set_LeaderBoardProfile(5);
    // The stored flag from an earlier session makes the start sign in by itself; Login() is not
    // called in this test.
    GameData::set_IsLeaderBoardLogin(true);
    // The name was marked as sent, but "Ava" differs from the service's "Ava#4821", so it counts
    // as renamed and goes out again with the wave.
    GameData::SetString(LeaderBoardManager::kPlayerNameKey, "Ava");
    GameData::SetBool(LeaderBoardManager::kNameSentKey, true);
    Make();
    Step(5);
    EXPECT_TRUE(manager->IsLogin());
    EXPECT_EQ(GameData::GetString(LeaderBoardManager::kPlayerNameKey, ""), "Ava#4821");
    const auto entry = OwnWave();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->score, 12);
    // Compared as parsed json, so spacing in the stored text does not matter. The 5 is the avatar
    // number saved above.
    EXPECT_EQ(nlohmann::json::parse(entry->metadata), nlohmann::json({{"profile", 5}}));
}

TEST_F(LeaderBoardServiceTest, SubmitScoreSendsTheStoredWaveAndNothingBeforeSignIn) {
    GameData::set_Wave(12);
    GameData::SetString(LeaderBoardManager::kPlayerNameKey, "Ava#4821");
    GameData::SetBool(LeaderBoardManager::kNameSentKey, true);
    Make();
    // 17 differs from the stored wave on purpose: the row below must hold 12, which shows that the
    // saved wave is sent and not the argument.
    manager->SubmitScore(LeaderboardNames::Wave, 17);
    Step(2);
    // An empty store could also mean a failed call, so the log is checked to show that none was
    // made.
    EXPECT_FALSE(AnyLogHolds("[Leaderboard] addScore"));
    ASSERT_EQ(Login(), std::vector<bool>{true});
    EXPECT_FALSE(OwnWave().has_value()) << "the name was already sent, so the sign-in adds no score";
    manager->SubmitScore(LeaderboardNames::Wave, 17);
    Step(2);
    ASSERT_TRUE(OwnWave().has_value());
    EXPECT_EQ(OwnWave()->score, 12);
}

TEST_F(LeaderBoardServiceTest, EveryFailingOrSilentServiceEndsTheLoginWithOneFalse) {
    struct Case {
        const char* name;
        const char* service;
        const char* call;
        CallScript script;
    };
    // The rows follow the sign-in chain in order: games sign-in, auth code, service start, cloud
    // sign-in, name update. The last has no service and stands for a missing network; being last,
    // it leaves no later row offline.
    const Case cases[] = {
        {"games sign-in fails", "playGames", "authenticate", CallScript::Fail(1)},
        {"games sign-in canceled", "playGames", "authenticate", CallScript::Fail(2)},
        {"games sign-in never answers", "playGames", "authenticate", CallScript::Never()},
        {"no auth code", "playGames", "serverAccess", CallScript::Fail(1)},
        {"auth code never comes", "playGames", "serverAccess", CallScript::Never()},
        {"services fail to start", "cloud", "initialize", CallScript::Fail(10200)},
        {"services never start", "cloud", "initialize", CallScript::Never()},
        {"cloud sign-in fails", "cloud", "signIn", CallScript::Fail(10002)},
        {"cloud sign-in never answers", "cloud", "signIn", CallScript::Never()},
        {"name update fails", "cloud", "updateName", CallScript::Fail(10002)},
        {"offline", nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        // Reset also drops the user name scripted in the constructor, so it is set again before
        // each manager.
        Services::Get().Script().SetValue("playGames", "userName", "Ava#4821");
        if (c.service) Services::Get().Script().Set(c.service, c.call, c.script);
        else engine::services::Reachability::SetReachable(false);
        Make();
        // Exactly one false is expected. In the rows that never answer, the manager's own time
        // limit has to produce it within the 20 s that Login() waits.
        EXPECT_EQ(Login(), std::vector<bool>{false});
        EXPECT_FALSE(manager->IsLogin());
        EXPECT_FALSE(manager->IsSigningIn());
        EXPECT_FALSE(GameData::IsLeaderBoardLogin());
        // The flag stays unset even when only the name update failed, so a later sign-in sends the
        // name again.
        EXPECT_FALSE(GameData::IsBool(LeaderBoardManager::kNameSentKey));
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(LeaderBoardServiceTest, EachSignInRedeemsAFreshAuthCode) {
    Make();
    ASSERT_EQ(Login(), std::vector<bool>{true});
    // The cloud session ends (e.g. it expired); a second login must not reuse the spent code.
    CloudAuth::Instance().SignOut();
    // The cloud session was ended behind the manager's back, so its own flag is cleared by hand to
    // let the second login run the whole chain.
    manager->_isLogin = false;
    EXPECT_EQ(Login(), std::vector<bool>{true});
    EXPECT_TRUE(CloudAuth::Instance().IsSignedIn());
}

TEST_F(LeaderBoardServiceTest, QueriesPassLeaderboardReasonsOnAndDoNothingBeforeSignIn) {
    Make();
    // One counter serves the list and the own-entry callbacks, so an unexpected success of either
    // one shows up.
    int answers = 0;
    std::vector<int> reasons;
    auto list = [&](const std::vector<LeaderBoardManager::Entry>&) { ++answers; };
    auto reason = [&](int r) { reasons.push_back(r); };
    manager->GetAllUsers(LeaderboardNames::Wave, list, 99, reason);
    // Before sign-in a query is dropped: neither the answer nor the failure callback is called,
    // even after 20 s.
    Step(20);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(reasons.empty());

    ASSERT_EQ(Login(), std::vector<bool>{true});
    manager->GetAllUsers(LeaderboardNames::Wave, list, 99, reason);
    Step(2);
    EXPECT_EQ(answers, 1);
    // The player has no score yet: the own entry fails with entry-not-found.
    manager->GetScore(LeaderboardNames::Wave, [&](const auto&) { ++answers; }, reason);
    // Scripts the list query only; the own-entry request above fails by itself because nothing was
    // submitted.
    Services::Get().Script().Set("leaderboard", "getScores", CallScript::Fail(5));
    manager->GetAllUsers(LeaderboardNames::Wave, list, 99, reason);
    Step(2);
    EXPECT_EQ(answers, 1);
    // The reasons come in the order of the calls, and the scripted 5 arrives unchanged.
    EXPECT_EQ(reasons, (std::vector<int>{static_cast<int>(engine::services::LeaderboardErrorCode::EntryNotFound), 5}));
}

}  // namespace
