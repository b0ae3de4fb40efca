/*
 * Drives the Android-side plugins (notifications, launch extras, permissions, sharing, launching
 * games, packages, mail, vibration, attribution) without a device. A test sets the script first,
 * calls the plugin singleton, and then reads either the record the plugin keeps or the callbacks
 * it fires. Those callbacks come on later frames, so several tests check that nothing was heard
 * right after the call and then run time forward. Where a test loops over cases, each one begins
 * with a reset, because the singletons carry state from one to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Device.h"
#include "platform/services/AppState.h"
#include "platform/services/android/AndroidBuild.h"
#include "platform/services/android/Intents.h"
#include "platform/services/android/LaunchIntent.h"
#include "platform/services/android/PackageManager.h"
#include "platform/services/android/Permissions.h"
#include "platform/services/android/Vibrator.h"
#include "platform/services/attribution/Attribution.h"
#include "platform/services/plugins/GameLauncher.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "platform/services/plugins/SharePlugin.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class PluginsTest : public ServiceTest {};

TEST_F(PluginsTest, NotificationsNeedTheChannelAndReplaceById) {
    auto& plugin = NotificationPlugin::Instance();
    // Scheduling is refused until the channel exists.
    EXPECT_FALSE(plugin.ScheduleNotification("t", "m", "Waves", 1, 1000));
    plugin.CreateNotificationChannel();
    plugin.SubscribeTopic("ALL");
    plugin.SubscribeTopic("ALL_1_0_32");
    plugin.SubscribeTopic("ALL");
    // The second "ALL" is dropped, and topics keep the order in which they were first subscribed.
    EXPECT_EQ(plugin.Topics(), (std::vector<std::string>{"ALL", "ALL_1_0_32"}));

    EXPECT_TRUE(plugin.ScheduleNotification("Morning", "first", "Waves", 1, 5'400'000));
    EXPECT_TRUE(plugin.ScheduleNotification("Evening", "e", "Challenge", 2, 1000));
    // Id 1 is already taken by the first morning message, so this call replaces it and adds
    // nothing.
    EXPECT_TRUE(plugin.ScheduleNotification("Morning", "second", "Challenge", 1, 84'600'000));
    // Id -1 does not replace: both rewards are kept. The total is 4, made of ids 1 and 2 and the
    // two entries with -1.
    EXPECT_TRUE(plugin.ScheduleNotification("Reward", "daily", "ClaimDailyRewardIntent", -1, 1000));
    EXPECT_TRUE(plugin.ScheduleNotification("Reward", "3 days", "Claim3dayRewardIntent", -1, 2000));
    ASSERT_EQ(plugin.Scheduled().size(), 4u);
    const ScheduledNotification* morning = plugin.Find(1);
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->message, "second");
    EXPECT_EQ(morning->intent, "Challenge");
    // The delay is given in milliseconds: 84,600,000 ms are 84,600 seconds. The equality needs a
    // UtcNow that has not moved since the call.
    EXPECT_EQ(morning->dueUtc, Clock::UtcNow().AddSeconds(84'600));

    // A negative delay is accepted and becomes due now, not 1,500 seconds ago.
    EXPECT_TRUE(plugin.ScheduleNotification("Past", "now", "Waves", 3, -1'500'000));
    EXPECT_EQ(plugin.Find(3)->dueUtc, Clock::UtcNow());
    EXPECT_TRUE(plugin.Cancel(2));
    // The first cancel removed the entry, so a second one has nothing to remove and answers false.
    EXPECT_FALSE(plugin.Cancel(2));
    EXPECT_EQ(plugin.Find(2), nullptr);
}

TEST_F(PluginsTest, LaunchIntentExtrasAreChecked) {
    auto& intent = LaunchIntent::Instance();
    EXPECT_FALSE(intent.HasExtras());
    // An argument without "=" becomes an extra whose name and value are the same text; with "="
    // the part before it is the name.
    EXPECT_TRUE(intent.SetFromArgument("DailyTask"));
    EXPECT_EQ(intent.GetStringExtra("DailyTask"), "DailyTask");
    EXPECT_TRUE(intent.SetFromArgument(R"(gameData={"title":"Hi","message":"m"})"));
    EXPECT_EQ(intent.GetStringExtra("gameData"), R"({"title":"Hi","message":"m"})");
    // Refused are an empty argument, an empty name, a name with a space, a name with path
    // characters, and a value with a line break.
    for (const char* bad : {"", "=x", "bad name", "../x", "a=b\nc"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(intent.SetFromArgument(bad));
    }
    // One character over the limit is enough for a refusal.
    EXPECT_FALSE(intent.SetFromArgument("n=" + std::string(LaunchIntent::kMaxValueLength + 1, 'x')));
    // None of the refused arguments left an extra behind; the two accepted ones are still there.
    EXPECT_EQ(intent.Extras().size(), 2u);
    EXPECT_FALSE(intent.GetStringExtra("ClaimAppleIntent"));
}

TEST_F(PluginsTest, PermissionAnswersComeFromTheScript) {
    struct Case {
        const char* answer;
        CallScript request;
        std::string heard;
        bool granted;
    };
    // The last case is set to answer "granted" but its request never returns, so no callback runs
    // and the permission stays ungranted.
    const Case cases[] = {
        {"granted", {}, "granted", true},
        {"denied", {}, "denied", false},
        {"deniedForever", {}, "deniedForever", false},
        {"granted", CallScript::Never(), "", false},
    };
    EXPECT_EQ(AndroidBuild::SdkVersion(), 34);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The reset takes back the grant of an earlier case; without it the check below that the
        // permission is not yet held would fail.
        Services::Get().Reset();
        Script().SetValue("permissions", "answer", c.answer);
        Script().Set("permissions", "request", c.request);
        std::string heard;
        auto& permissions = Permissions::Instance();
        EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permissions::PostNotifications));
        // The callbacks stand in the order granted, denied, denied forever. Each writes its own
        // word, so a call to the wrong one shows in the comparison.
        permissions.RequestUserPermission(Permissions::PostNotifications,
                                          {[&](const std::string&) { heard = "granted"; },
                                           [&](const std::string&) { heard = "denied"; },
                                           [&](const std::string&) { heard = "deniedForever"; }});
        EXPECT_TRUE(heard.empty());
        RunFor(2);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(permissions.HasUserAuthorizedPermission(Permissions::PostNotifications), c.granted);
    }
    Services::Get().Reset();
    // A permission listed as granted in the script is held from the start, with no request made.
    Script().SetValue("permissions", "granted", nlohmann::json::array({Permissions::PostNotifications}));
    EXPECT_TRUE(Permissions::Instance().HasUserAuthorizedPermission(Permissions::PostNotifications));
}

TEST_F(PluginsTest, ShareRecordsTheRequestAndAnswersOnALaterFrame) {
    struct Case {
        const char* name;
        std::function<void(ServiceScript&)> script;
        std::optional<int> result;
    };
    // A failed share reaches the callback as NotShared and not as a separate error. The late
    // answer falls within the 6 seconds run below, and only the scripted silence leaves the result
    // empty.
    const Case cases[] = {
        {"default", [](ServiceScript&) {}, static_cast<int>(ShareResult::Shared)},
        {"not shared", [](ServiceScript& s) { s.SetValue("share", "result", "NotShared"); },
         static_cast<int>(ShareResult::NotShared)},
        {"fail", [](ServiceScript& s) { s.Set("share", "share", CallScript::Fail(1)); },
         static_cast<int>(ShareResult::NotShared)},
        {"late", [](ServiceScript& s) { s.Set("share", "share", CallScript::Late(4)); },
         static_cast<int>(ShareResult::Shared)},
        {"never", [](ServiceScript& s) { s.Set("share", "share", CallScript::Never()); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        c.script(Script());
        std::optional<int> result;
        const auto image = Data() / "Image" / "game.png";
        SharePlugin::Instance().ShareImageAndText([&](int r, const std::string&) { result = r; }, image.string(),
                                                  "Torvane", "I crossed wave 12", "https://example.org/share?name=tv", 109);
        EXPECT_FALSE(result);
        RunFor(6);
        EXPECT_EQ(result, c.result);
    }
    // The reset before each case clears the list in memory, so only the last share is in it, while
    // the file on disk has gathered one line from each of the five cases, the failed and the
    // unanswered ones included.
    const auto& requests = SharePlugin::Instance().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "I crossed wave 12");
    const std::string lines = ReadData("shares.jsonl");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5);  // the file keeps every share
    // The file holds one JSON object per line, so the text up to the first line break parses by
    // itself.
    EXPECT_EQ(nlohmann::json::parse(lines.substr(0, lines.find('\n')))["subject"], "Torvane");
}

TEST_F(PluginsTest, ShareCanAlsoSendTheActivityResult) {
    Script().SetValue("share", "activityResult", true);
    std::vector<std::string> messages;
    SharePlugin::Instance().SetActivityResultReceiver([&](const std::string& m) { messages.push_back(m); });
    // The result callback may be null; the activity result goes to the receiver set above.
    SharePlugin::Instance().ShareText(nullptr, "s", "b", "https://example.org", 109);
    RunFor(1);
    // The message starts with the request code passed to ShareText, followed by a comma and the
    // result.
    EXPECT_EQ(messages, std::vector<std::string>{"109,-1"});
}

TEST_F(PluginsTest, GameLauncherLeavesAndReturns) {
    Script().SetValue("gameLauncher", "returnAfter", 3.0);
    auto& launcher = GameLauncher::Instance();
    // Both sources write to one list, so the test can check the order between app state changes
    // and the launcher's own event.
    std::vector<std::string> heard;
    AppStateNotifier::Instance().AppStateChanged.AddListener(
        [&](AppState s) { heard.push_back(s == AppState::Background ? "background" : "foreground"); });
    launcher.Returned.AddListener([&] { heard.push_back("returned"); });

    EXPECT_TRUE(launcher.LoadGameActivity("https://games.example.org/play?id=7", "Stack", "https://x/logo.png", "b", "i",
                                          "r", false));
    // The launcher counts as in a game at once, but the app goes to the background only on the
    // next frame.
    EXPECT_TRUE(launcher.IsInGame());
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"background"});
    // Just over the 3 scripted seconds. The app must be in the foreground again before Returned
    // fires.
    RunFor(3.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"background", "foreground", "returned"}));
    EXPECT_FALSE(launcher.IsInGame());
    EXPECT_EQ(UrlOpener::Instance().Opened().back(), "https://games.example.org/play?id=7");

    // Addresses with the javascript and mailto schemes are refused, and a refused launch does not
    // put the launcher into a game.
    EXPECT_FALSE(launcher.LoadGameActivity("javascript:alert(1)", "Bad", "", "", "", "", false));
    EXPECT_FALSE(launcher.LoadGameActivity("mailto:a@b.c", "Bad", "", "", "", "", false));
    EXPECT_FALSE(launcher.IsInGame());
}

TEST_F(PluginsTest, PackageManagerAnswersFromTheScript) {
    Script().SetValue("packages", "installed", nlohmann::json::array({"com.example.stack"}));
    auto& packages = PackageManager::Instance();
    EXPECT_TRUE(packages.IsInstalled("com.example.stack"));
    // The app's own package counts as installed although the script does not list it.
    EXPECT_TRUE(packages.IsInstalled(Device::AppIdentifier()));
    EXPECT_FALSE(packages.IsInstalled("com.example.other"));
    EXPECT_FALSE(packages.IsInstalled(""));
    EXPECT_TRUE(packages.LaunchApp("com.example.stack"));
    EXPECT_FALSE(packages.LaunchApp("com.example.other"));
    // Only the launch that succeeded is recorded.
    EXPECT_EQ(packages.Launched(), std::vector<std::string>{"com.example.stack"});
}

TEST_F(PluginsTest, MailIntentOpensAnEncodedMailtoAddress) {
    // Each line break must become %0D%0A and each space %20, never "+". The "&" and "?" in the
    // body must be escaped too, or they would be read as part of the address syntax.
    MailIntent mail{{"feedback@example.org"}, "Torvane Feedback", "Too hard & slow?\n \nApp version: 1.0.32\n"};
    EXPECT_TRUE(Intents::Instance().SendMail(mail));
    ASSERT_EQ(UrlOpener::Instance().Opened().size(), 1u);
    EXPECT_EQ(UrlOpener::Instance().Opened()[0],
              "mailto:feedback@example.org?subject=Torvane%20Feedback&body=Too%20hard%20%26%20slow%3F%0D%0A%20%0D%0A"
              "App%20version%3A%201.0.32%0D%0A");
    // A recipient that carries its own query is left out, so it cannot add a header such as cc. An
    // empty subject and body add no "?" part.
    EXPECT_EQ(Intents::MailtoAddress({{"a@b.org", "x?cc=evil@c.org"}, "", ""}), "mailto:a@b.org");
    // With no usable recipient the mail is refused and no address is opened, yet Sent still
    // records it, which makes two.
    EXPECT_FALSE(Intents::Instance().SendMail({{"not an address"}, "s", "b"}));
    EXPECT_EQ(Intents::Instance().Sent().size(), 2u);
}

TEST_F(PluginsTest, VibratorAndAttributionRecord) {
    Vibrator::Instance().Vibrate();
    Vibrator::Instance().Vibrate(50);
    // A call without a length is recorded with the default one.
    EXPECT_EQ(Vibrator::Instance().Calls(), (std::vector<int64_t>{Vibrator::kDefaultMillis, 50}));

    auto& attribution = Attribution::Instance();
    std::optional<std::string> conversion;
    attribution.SetIsDebug(true);
    attribution.SetCurrencyCode("USD");
    // Only the first of the four callbacks is given; the other three may be null.
    attribution.InitSdk("secret-dev-key-123", "", {[&](const std::string& d) { conversion = d; }, nullptr, nullptr, nullptr});
    attribution.StartSdk();
    EXPECT_FALSE(conversion);
    RunFor(2);
    // An ASSERT, because the next line dereferences the value.
    ASSERT_TRUE(conversion);
    EXPECT_NE(conversion->find("Organic"), std::string::npos);
    attribution.SendEvent("af_level_start", {{"af_level", "3"}});
    EXPECT_EQ(attribution.Events().size(), 1u);
    // The search is for the beginning of the key, so a log line with a shortened key would fail as
    // well.
    for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("secret-dev-key"), std::string::npos);
}

}  // namespace
}  // namespace engine::services::testing
