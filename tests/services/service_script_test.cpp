#include "platform/services/ServiceScript.h"

#include <gtest/gtest.h>

#include "platform/services/android/LaunchIntent.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class ServiceScriptTest : public ServiceTest {};

TEST_F(ServiceScriptTest, EntriesReadOutcomeCodeAndDelay) {
    auto script = ServiceScript::Parse(R"({"admob": {
        "load": {"outcome": "fail", "code": 3, "delay": 1.5},
        "show": "never",
        "initialize": {"outcome": "late"},
        "units": {"unit-a": {"load": {"outcome": "succeed", "delay": 0.1}}}}})");
    ASSERT_TRUE(script);
    const CallScript load = script->Next("admob", "load");
    EXPECT_EQ(load.outcome, Outcome::Fail);
    EXPECT_EQ(load.code, 3);
    EXPECT_DOUBLE_EQ(load.DelayOr(0.5), 1.5);
    EXPECT_EQ(script->Next("admob", "show").outcome, Outcome::Never);
    EXPECT_DOUBLE_EQ(script->Next("admob", "initialize").DelayOr(0.3), CallScript::kLateDelay);
    // A unit's own entry first, the service's entry for other units, success when nothing is scripted.
    EXPECT_EQ(script->NextFor("admob", "unit-a", "load").outcome, Outcome::Succeed);
    EXPECT_EQ(script->NextFor("admob", "unit-b", "load").outcome, Outcome::Fail);
    EXPECT_EQ(script->Next("consent", "update").outcome, Outcome::Succeed);
    EXPECT_DOUBLE_EQ(script->Next("consent", "update").DelayOr(0.2), 0.2);
}

TEST_F(ServiceScriptTest, ListEntriesAreConsumedInOrderAndTheLastRepeats) {
    auto script = ServiceScript::Parse(R"({"remoteConfig": {"fetch": ["fail", {"outcome": "late", "delay": 2}, "succeed"]}})");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->Next("remoteConfig", "fetch").outcome, Outcome::Fail);
    EXPECT_EQ(script->Next("remoteConfig", "fetch").outcome, Outcome::Late);
    EXPECT_EQ(script->Next("remoteConfig", "fetch").outcome, Outcome::Succeed);
    EXPECT_EQ(script->Next("remoteConfig", "fetch").outcome, Outcome::Succeed);
}

TEST_F(ServiceScriptTest, OddValuesFallBackInsteadOfThrowing) {
    auto script = ServiceScript::Parse(R"({"admob": {"load": {"outcome": "explode", "code": "x", "delay": -4},
                                           "units": {"u": {"fill": "maybe"}}}})");
    ASSERT_TRUE(script);
    const CallScript load = script->Next("admob", "load");
    EXPECT_EQ(load.outcome, Outcome::Succeed);
    EXPECT_EQ(load.code, 0);
    EXPECT_DOUBLE_EQ(load.DelayOr(0.5), 0.0);  // clamped to zero
    EXPECT_TRUE(script->ValueForAs<bool>("admob", "u", "fill", true));
}

TEST_F(ServiceScriptTest, LoadUsesTheGivenFileElseTheDataFolderElseDefaults) {
    EXPECT_TRUE(ServiceScript::Load(std::nullopt).Raw().empty());

    Files::WriteAllTextAtomic(Data() / "services.json", R"({"share": {"result": "NotShared"}})");
    EXPECT_EQ(ServiceScript::Load(std::nullopt).ValueAs<std::string>("share", "result", ""), "NotShared");

    const auto given = Sandbox() / "given.json";
    Files::WriteAllTextAtomic(given, R"({"share": {"result": "Sharing"}})");
    EXPECT_EQ(ServiceScript::Load(given).ValueAs<std::string>("share", "result", ""), "Sharing");
}

TEST_F(ServiceScriptTest, MalformedFileLogsOneLineAndGivesDefaults) {
    Files::WriteAllTextAtomic(Data() / "services.json", R"({"share": {"result": )");
    Log::ClearCaptured();
    const ServiceScript script = ServiceScript::Load(std::nullopt);
    EXPECT_TRUE(script.Raw().empty());
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.text.find("[Services]") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ServiceScriptTest, ConfigureAppliesTheOptions) {
    const auto file = Sandbox() / "script.json";
    Files::WriteAllTextAtomic(file, R"({"playGames": {"userName": "Ida"}})");
    ServiceOptions options;
    options.servicesFile = file;
    options.offline = true;
    options.intent = "ClaimDailyRewardIntent";
    Services::Get().Configure(options);

    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_EQ(Script().ValueAs<std::string>("playGames", "userName", ""), "Ida");
    EXPECT_TRUE(LaunchIntent::Instance().HasExtra("ClaimDailyRewardIntent"));
    EXPECT_FALSE(UrlOpener::Instance().IsRecording());

    Services::Get().Reset();
    EXPECT_TRUE(Reachability::IsReachable());
    EXPECT_FALSE(LaunchIntent::Instance().HasExtras());
    EXPECT_TRUE(UrlOpener::Instance().IsRecording());
}

}  // namespace
}  // namespace engine::services::testing
