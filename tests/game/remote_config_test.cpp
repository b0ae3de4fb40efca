/*
 * Runs the remote-config step of start-up against a scripted server and checks where each served
 * value ends up: the settings asset, the game manager, the helper, stored preferences or the level
 * table file. RemoteHelper launches just the helper beside a bare game manager, while
 * RemoteStartup runs the whole start-up scene. In both, Loading::Value reaching 3 marks the step
 * as finished, whether the values came from the server or from defaults. A value that its reader
 * or rule refuses leaves its target as it was, so many cases set a recognisable value first and
 * look for it afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdsRcDataScriptable.h"
#include "core/GameConstants.h"
#include "core/remote/FirebaseRemoteHelper.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/JsonRead.h"
#include "core/startup/Loading.h"
#include "core/remote/RcPrefData.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/firebase/RemoteConfig.h"
#include "platform/services/net/Reachability.h"
#include "platform/engine/Scene.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::services::CallScript;
using engine::services::RemoteConfig;
using engine::services::Services;
using JsonRead::Json;

// A small table that must be accepted: four non-empty lists, with optional parts left out here and
// there. The hard entry has nothing but a knife count, and the last rotation has no curve. The
// level table test compares the stored file with this text character by character.
constexpr const char* kGoodTable =
    R"({"easy":[{"totalKnifeCount":6,"rotations":[{"time":2,"z":360,"curve":"Linear"}],"knives":[],"apples":[90]}],)"
    R"("medium":[{"totalKnifeCount":8,"rotations":[]}],"hard":[{"totalKnifeCount":9}],)"
    R"("veryHard":[{"totalKnifeCount":12,"rotations":[{"time":0.5,"z":-360}]}]})";

// One launch of the remote-config step against a scripted server, on a fresh helper and a
// freshly shipped RcScriptable asset each time.
class RemoteHelper : public GameFixture {
public:
    // The manager is made once per test and survives repeated launches, so its fields keep their
    // values from one launch to the next unless prepare sets them again.
    RemoteHelper() {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    ~RemoteHelper() override {
        // The loading step is static and would otherwise still read 3 when the next test begins.
        Loading::Value = 0;
    }

    // Serves `values` (key -> text) and runs step 3 until it reports; false when it never did.
    bool Launch(const std::map<std::string, std::string>& values, const std::function<void()>& prepare = {}) {
        Json served = Json::object();
        // Every value is served as a JSON string, even numbers and arrays: 33 goes out as "33" and
        // a list as quoted text, which the helper then has to parse.
        for (const auto& [key, text] : values) served[key] = text;
        return LaunchWithServerText(served.dump(), prepare);
    }

    // Takes the server's whole reply as raw text, for tests that start from the published file and
    // change one entry.
    bool LaunchWithServerText(const std::string& serverText, const std::function<void()>& prepare = {}) {
        const auto file = engine::DataFolder::File("console.json");
        engine::Files::WriteAllTextAtomic(file, serverText);
        return LaunchServing(file, prepare);
    }

    // The order matters: asset and helper are replaced first, then prepare may change their
    // fields, and only then does the fetch start. Run any earlier, prepare would write to objects
    // that are about to be thrown away.
    bool LaunchServing(const std::filesystem::path& file, const std::function<void()>& prepare = {}) {
        RemoteConfig::DefaultInstance().SetServerFile(file);
        manager->rcScriptable = RcScriptable::LoadShipped();
        // The old helper has already responded, so reusing it would end the wait below before
        // anything was fetched.
        if (helper) engine::DestroyImmediate(helper->gameObject());
        helper = engine::GameObject::Create("FirebaseRemoteHelper")->AddComponent<FirebaseRemoteHelper>();
        if (prepare) prepare();
        // Starts one step below the expected result. After an earlier launch the value is already
        // 3, and the check at the end would prove nothing.
        Loading::Value = 2;
        helper->InitializeRemoteConfig();
        launchSeconds = 0;
        // Waits at most ten simulated seconds in frames of 1/60 s and stops at the first frame
        // after the helper responds, so launchSeconds is game time, not real time.
        for (; launchSeconds < 10 && !helper->responded(); launchSeconds += 1.0 / 60.0) eng.Step(1.0 / 60.0);
        // Both signs are required: the helper says it is done, and it has moved the loading step
        // on from 2 to 3.
        return helper->responded() && Loading::Value == 3;
    }

    // Fetch this again after each launch, because LaunchServing puts a new asset in the manager.
    RcScriptable& rc() { return *manager->rcScriptable; }

    // Lines the key steps refused.
    static int RefusedSteps() {
        int refused = 0;
        for (const auto& line : engine::Log::Captured()) {
            // Refusals are recognised by their log text: the line starts with the common key
            // prefix, or holds "_config: ", which covers keys such as spin_config that lack the
            // prefix. Rewording those log lines would make this count wrong.
            if (line.text.rfind("torvane_", 0) == 0 || line.text.find("_config: ") != std::string::npos) ++refused;
        }
        return refused;
    }

    GameManager* manager = nullptr;
    FirebaseRemoteHelper* helper = nullptr;
    double launchSeconds = 0;  // time the last launch took to report
};

// Each case serves one value and reads back the target it lands in.
TEST_F(RemoteHelper, ReadersAndRulesDecideWhatIsTaken) {
    using Read = std::function<std::string(RemoteHelper&)>;
    // The readers turn every target into text so that one table can hold all types: a bool reads
    // "1" or "0", and a float gets six decimals, so 12.5 reads "12.500000". They take the fixture
    // as a parameter and look the asset up when called, after the launch has replaced it.
    const Read knives = [](RemoteHelper& t) { return std::to_string(t.rc().addKnife); };
    const Read reviveTime = [](RemoteHelper& t) { return std::to_string(t.rc().reviveTime); };
    const Read welcome = [](RemoteHelper& t) { return std::to_string(t.rc().welcomeGift); };
    const Read afterTimeOver = [](RemoteHelper& t) { return std::to_string(t.rc().showAdAfterTimeOver); };
    const Read immediate = [](RemoteHelper& t) { return std::to_string(t.rc().isImmediateInAppUpdate); };
    const Read interval = [](RemoteHelper& t) { return std::to_string(t.helper->interstitialShowTime); };
    const Read entryWave = [](RemoteHelper& t) { return std::to_string(t.manager->showEntryAdFromWave); };
    const Read discord = [](RemoteHelper& t) { return t.rc().discordLink; };
    const Read privacy = [](RemoteHelper& t) { return t.rc().privacyPolicy; };
    const Read spin = [](RemoteHelper& t) { return Json(*t.rc().spin).dump(); };
    // Where the expected text is not the served value, it is mostly the value the target had
    // before. "-1" leaves addKnife at the prepared 2, yet the entry wave accepts "-3", so the
    // limits belong to the key and not to the reader. 2147483647 is the largest int and is taken;
    // one more is refused and leaves 40. Empty text means false for a boolean but is refused for a
    // number.
    const struct {
        const char* key;
        const char* served;
        Read read;
        std::string expected;
    } cases[] = {
        // boolean reader, rule "always"
        {"torvane_is_immediate_in_app_update", "YES", immediate, "1"},
        {"torvane_show_ad_after_revive_time_over", "off", afterTimeOver, "0"},
        {"torvane_show_ad_after_revive_time_over", "", afterTimeOver, "0"},
        {"torvane_show_ad_after_revive_time_over", "maybe", afterTimeOver, "1"},
        // whole-number reader, rule "always"
        {"torvane_increase_knife_count", " 3 ", knives, "3"},
        {"torvane_increase_knife_count", "0", knives, "0"},
        {"torvane_increase_knife_count", "-1", knives, "2"},
        {"torvane_increase_knife_count", "4294967299", knives, "2"},  // 2^32 + 3 must not wrap to 3
        {"torvane_increase_knife_count", "2.5", knives, "2"},
        {"torvane_entry_interstitial_start_from_wave", "-3", entryWave, "-3"},
        {"torvane_entry_interstitial_start_from_wave", "", entryWave, "7"},
        // whole-number reader, rule "> 0"
        {"torvane_revive_timer", "25", reviveTime, "25"},
        {"torvane_revive_timer", "0", reviveTime, "10"},
        {"torvane_revive_timer", "-5", reviveTime, "10"},
        {"torvane_welcome_gift_count", "2147483648", welcome, "40"},
        {"torvane_welcome_gift_count", "2147483647", welcome, "2147483647"},
        // double reader, rule "always"
        {"torvane_interstitial_time_interval", "12.5", interval, "12.500000"},
        {"torvane_interstitial_time_interval", "1,000", interval, "1000.000000"},
        {"torvane_interstitial_time_interval", "NaN", interval, "40.000000"},
        {"torvane_interstitial_time_interval", "soon", interval, "40.000000"},
        // text reader, rules "always" and "non-empty"
        {"torvane_discord_link", "", discord, ""},
        {"torvane_discord_link", "https://chat.example.org/new", discord, "https://chat.example.org/new"},
        {"torvane_privacy_policy", "", privacy, "https://torvane.example.org/privacy"},
        {"torvane_privacy_policy", "https://example.org/p", privacy, "https://example.org/p"},
        // JSON record, rule "non-empty"
        {"spin_config", R"({"startFrom": -1, "unlockAt": 0})", spin, R"({"startFrom":-1,"unlockAt":0})"},
        {"spin_config", "", spin, R"({"startFrom":2,"unlockAt":4})"},
        {"spin_config", R"({"startFrom": "two"})", spin, R"({"startFrom":2,"unlockAt":4})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.served + "\"");
        ASSERT_TRUE(Launch({{c.key, c.served}}, [this] {
            // These starting values differ from what is served, so a kept value can be told from a
            // written one. An empty Discord link, for instance, must replace the old address,
            // while an empty entry wave must leave the 7.
            manager->showEntryAdFromWave = 7;
            rc().addKnife = 2;
            rc().discordLink = "https://chat.example.org/old";
        }));
        EXPECT_EQ(c.read(*this), c.expected);
    }
}

TEST_F(RemoteHelper, OfflineFirstLaunchUsesTheInAppDefaults) {
    // The server still offers 99 for the revive timer; if it turned up in the asset, the offline
    // path would have fetched after all.
    engine::services::Reachability::SetReachable(false);
    ASSERT_TRUE(Launch({{"torvane_revive_timer", "99"}}, [this] {
        manager->showEntryAdFromWave = 4;
        rc().addKnife = 2;
    }));
    EXPECT_TRUE(engine::Log::Contains("No internet. Using cached/default Remote Config values."));

    EXPECT_EQ(helper->interstitialShowTime, 40.0f);
    // Compared as text, so the order of the fields counts as well as their values.
    EXPECT_EQ(Json(manager->newWave).dump(), R"({"newWave":false,"DifficultyStartFrom":{"medium":6,"hard":9,"veryHard":12}})");
    EXPECT_EQ(rc().appleData, "[60,150,250,500,1000,2000]");
    // Every boolean key reads false, the shipped true ones included.
    EXPECT_FALSE(helper->adsRcDataScriptable->isShowAppOpen);
    EXPECT_FALSE(rc().isImmediateInAppUpdate);
    EXPECT_FALSE(rc().showAdAfterTimeOver);
    EXPECT_FALSE(rc().easyStartingWave);
    EXPECT_FALSE(rc().newReviveScreen);
    EXPECT_FALSE(rc().waveFailedScreen);
    // "> 0" and "non-empty" targets keep the asset's values; failed whole-number reads keep theirs.
    const auto shipped = RcScriptable::LoadShipped();
    // Compared with a second, untouched load of the asset instead of fixed numbers, so changing
    // the shipped values does not break these checks.
    EXPECT_EQ(rc().reviveTime, shipped->reviveTime);
    EXPECT_EQ(rc().welcomeGift, shipped->welcomeGift);
    EXPECT_EQ(rc().ratingArray, shipped->ratingArray);
    EXPECT_EQ(rc().privacyPolicy, shipped->privacyPolicy);
    EXPECT_EQ(rc().spin, shipped->spin);
    EXPECT_EQ(rc().changeRevive, shipped->changeRevive);
    // The numbers set in prepare: no usable default reaches these two targets, so they survive.
    EXPECT_EQ(manager->showEntryAdFromWave, 4);
    EXPECT_EQ(rc().addKnife, 2);
    // Defaults alone must store neither ad data nor a level table.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AdRcData"));
    EXPECT_FALSE(engine::Files::Exists(engine::DataFolder::File(kCircleLevelsFile)));
}

TEST_F(RemoteHelper, RatingArrayRepairsTheStoredIndex) {
    // An index missing from a new array is moved onto it: 1 becomes 3 for [3, 6], while 6 is in
    // the array and stays. A refused array changes nothing, so the index stays 1 although [2, 5,
    // 10] does not hold it. One bad element refuses the whole array; the 3 before "six" is not
    // taken.
    const struct {
        const char* served;
        int storedIndex;
        int expectedIndex;
        std::vector<int> expectedArray;
    } cases[] = {
        {"[3, 6]", 1, 3, {3, 6}},
        {"[3, 6]", 6, 6, {3, 6}},
        {"[]", 1, 1, {2, 5, 10}},
        {"null", 1, 1, {2, 5, 10}},
        {"", 1, 1, {2, 5, 10}},
        {"[3, \"six\"]", 1, 1, {2, 5, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.served);
        // Set for every case, because an earlier launch may have moved the stored index.
        GameData::set_ShowRatingIndex(c.storedIndex);
        ASSERT_TRUE(Launch({{"torvane_rating_array", c.served}}));
        EXPECT_EQ(GameData::ShowRatingIndex(), c.expectedIndex);
        EXPECT_EQ(rc().ratingArray, c.expectedArray);
    }
}

TEST_F(RemoteHelper, AnEmptyNetworkListLeavesTheStoredAdDataAlone) {
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // The checks below use positions in this list: 0 is the banner and 1 the interstitial. The
    // editor ids serve as markers that show whether remote ids replaced them.
    ads->admobAds.adsIds = {{AdTypeEnum::BannerAd, "editor-banner", ""}, {AdTypeEnum::Interstitial, "editor-int", ""}};
    for (const char* empty : {"", "[]"}) {
        SCOPED_TRACE(empty);
        // This is not JSON, so any rewrite of the stored data would show up in the comparison.
        RcPrefData::set_RcAdData("previous");
        ASSERT_TRUE(Launch({{"torvane_banner_ad_id", "banner-7"}, {"torvane_ad_netwok_type_config", empty}}));
        // The banner id does reach the helper's own data; with no network order, it is just not
        // stored or passed on to the ad layer.
        EXPECT_EQ(helper->adsRcDataScriptable->rcData.bannerId, "banner-7");
        EXPECT_EQ(RcPrefData::RcAdData(), "previous");
        EXPECT_EQ(ads->admobAds.adsIds[0].androidId, "editor-banner");  // SetAdData did not run
    }

    // The first number names the primary network and the second the fallback: 4 is read back as
    // AppLovin and 1 as AdMob.
    ASSERT_TRUE(Launch({{"torvane_banner_ad_id", "banner-7"},
                        {"torvane_interstitial_ad_id", R"({"backFillEnable": true, "interstitialId": "int-1"})"},
                        {"torvane_ad_netwok_type_config", "[4, 1]"}}));
    // One stored record gathers what arrived under three separate keys.
    const Json stored = Json::parse(RcPrefData::RcAdData());
    EXPECT_EQ(stored["adNetworks"], Json::array({4, 1}));
    EXPECT_EQ(stored["bannerId"], "banner-7");
    EXPECT_EQ(stored["interstitialData"]["interstitialId"], "int-1");
    // The ad layer took the order and the unit ids; AdMob, now secondary, still gets its remote ids.
    EXPECT_EQ(ads->adsRcDataScriptable, helper->adsRcDataScriptable);
    EXPECT_EQ(ads->currentAdNetwork(), AdNetwork::AppLovin);
    EXPECT_EQ(ads->secondAdNetwork(), AdNetwork::AdMob);
    EXPECT_EQ(ads->admobAds.adsIds[0].androidId, "banner-7");
    EXPECT_EQ(ads->admobAds.adsIds[1].androidId, "int-1");
    // No interval was served in this launch, so the ad layer receives the default of 40.
    EXPECT_EQ(ads->interstitialShowTime, 40.0f);

    // A network number the ad layer does not know refuses the whole order.
    ASSERT_TRUE(Launch({{"torvane_ad_netwok_type_config", "[4, 9]"}}));
    // The stored order is still the one from the launch before; the known 4 is not taken on its
    // own.
    EXPECT_EQ(Json::parse(RcPrefData::RcAdData())["adNetworks"], Json::array({4, 1}));
}

TEST_F(RemoteHelper, ThePublishedConsoleAppliesEveryKey) {
    const auto console = engine::Resources::RemotePath("console.json");
    ASSERT_TRUE(console && engine::Files::Exists(*console));
    // Serves the published file itself, so a value in it that the game cannot read fails here.
    ASSERT_TRUE(LaunchServing(*console));
    EXPECT_EQ(RefusedSteps(), 0);
    const auto keys = RemoteConfig::DefaultInstance().Keys();
    // Adding or removing a key means changing this number too.
    EXPECT_EQ(keys.size(), 47u);
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::File(kCircleLevelsFile)));
    EXPECT_FALSE(RcPrefData::RcAdData().empty());
    EXPECT_FALSE(engine::PlayerPrefs::GetString(FirebaseRemoteHelper::kNotificationDataKey).empty());
}

// Long values, taken or refused, show in the log as a short excerpt.
TEST_F(RemoteHelper, TheLogShowsOnlyAnExcerptOfAnyValue) {
    std::string text;
    const auto console = engine::Resources::RemotePath("console.json");
    ASSERT_TRUE(console && engine::Files::ReadAllText(*console, text));
    std::map<std::string, std::string> values;
    const Json published = Json::parse(text);
    // Each value becomes 60002 characters long, so a single log line quoting one in full would
    // break the limit of 400 by far.
    for (const auto& [key, value] : published.items()) values[key] = "[" + std::string(60000, '7') + "]";
    // Plain letters that are not JSON, unlike the bracketed digits given to the other keys.
    values["torvane_notification_data"] = std::string(60000, 'n');
    // Drops lines logged earlier, so that only this launch is measured.
    engine::Log::ClearCaptured();
    ASSERT_TRUE(Launch(values));
    // The failure message is cut to 80 characters as well, or a failing run would print the whole
    // value.
    for (const auto& line : engine::Log::Captured()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
}

TEST_F(RemoteHelper, OneInvalidValueLeavesItsTargetAndEveryOtherKeyApplies) {
    std::string text;
    const auto console = engine::Resources::RemotePath("console.json");
    ASSERT_TRUE(console && engine::Files::ReadAllText(*console, text));
    Json served = Json::parse(text);
    // The text breaks off inside "true", so it cannot be parsed, while everything else stays as
    // published.
    served["torvane_change_revive"] = "{\"changeRevive\": tru";
    ASSERT_TRUE(LaunchWithServerText(served.dump()));

    // Exactly one refusal: the broken key is reported, and it does not drag any other key down
    // with it.
    EXPECT_EQ(RefusedSteps(), 1);
    EXPECT_EQ(rc().changeRevive, RcScriptable::LoadShipped()->changeRevive);
    // Keys before and after it in the table still arrive.
    EXPECT_EQ(rc().ratingArray, (std::vector<int>{3, 6, 12, 25}));
    // The numbers from here on repeat the published file, so editing that file means updating
    // them.
    EXPECT_EQ(rc().entryInterstitial, (EntryInterstitial{true, false}));
    EXPECT_EQ(manager->changeLikeOrmund.noThanksAdCount, 3);
    EXPECT_EQ(manager->noThanksAdCount, 3);
    EXPECT_EQ(manager->showAdOnRestart, (ShowAdOnRestart{true, 3}));
    EXPECT_EQ(manager->showEntryAdFromWave, 3);
    EXPECT_EQ(rc().discordLink, "https://chat.example.org/torvane");
    EXPECT_TRUE(rc().newReviveScreen);
    EXPECT_EQ(rc().freeGift, (ItemUnlock{1, 1}));
    EXPECT_EQ(helper->adsRcDataScriptable->interstitialConfig.interstitialStartFromLvl, 3);
    EXPECT_EQ(Loading::Value, 3);
}

TEST_F(RemoteHelper, ARefusedLevelTableNeverReplacesTheLastGoodFile) {
    const auto file = engine::DataFolder::File(kCircleLevelsFile);
    // Puts a known good file in place first; every refused table below has to leave it untouched.
    ASSERT_TRUE(Launch({{"torvane_circle_data", kGoodTable}}));
    std::string written;
    ASSERT_TRUE(engine::Files::ReadAllText(file, written));
    EXPECT_EQ(written, kGoodTable);

    // A table whose easy list is list, with good lists for the other difficulties.
    const auto withEasy = [](const std::string& list) {
        // The other three lists are valid, so a refusal can be due only to the easy list passed
        // in.
        return R"({"easy":)" + list +
               R"(,"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}],"veryHard":[{"totalKnifeCount":6}]})";
    };
    // Builds a JSON array that repeats one element: numbers(3, "1") gives [1,1,1]. The comma goes
    // before each element but the first, so none is left at the end.
    const auto numbers = [](int count, const std::string& each) {
        std::string out = "[";
        for (int i = 0; i < count; ++i) out += (i ? "," : "") + each;
        return out + "]";
    };
    // The first five are well-formed but far too large in one respect each: knives, apples, knives
    // to throw, rotations and levels. The rest are broken text, the wrong outer type, a missing
    // list, an empty list, a knife count of 0, rotation times of 0 and -1, and no text at all. The
    // tests pin that these sizes are refused, not where the limits lie.
    const std::string refused[] = {
        // More than a board can hold or play.
        withEasy(R"([{"totalKnifeCount":6,"knives":)" + numbers(2000, "1") + "}]"),
        withEasy(R"([{"totalKnifeCount":6,"apples":)" + numbers(20000, "1") + "}]"),
        withEasy(R"([{"totalKnifeCount":20000}])"),
        withEasy(R"([{"totalKnifeCount":6,"rotations":)" + numbers(5000, R"({"time":1,"z":90})") + "}]"),
        withEasy(numbers(5000, R"({"totalKnifeCount":6})")),
        "{\"easy\": [",
        "[]",
        R"({"easy":[{"totalKnifeCount":6}],"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}]})",
        R"({"easy":[],"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}],"veryHard":[{"totalKnifeCount":6}]})",
        R"({"easy":[{"totalKnifeCount":0}],"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}],"veryHard":[{"totalKnifeCount":6}]})",
        R"({"easy":[{"totalKnifeCount":6,"rotations":[{"time":0,"z":90}]}],"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}],"veryHard":[{"totalKnifeCount":6}]})",
        R"({"easy":[{"totalKnifeCount":6,"rotations":[{"time":-1,"z":90}]}],"medium":[{"totalKnifeCount":6}],"hard":[{"totalKnifeCount":6}],"veryHard":[{"totalKnifeCount":6}]})",
        "",
    };
    for (const std::string& table : refused) {
        SCOPED_TRACE(table.substr(0, 80));
        // The launch itself must still succeed: a refused table does not hold up start-up.
        ASSERT_TRUE(Launch({{"torvane_circle_data", table}}));
        ASSERT_TRUE(engine::Files::ReadAllText(file, written));
        EXPECT_EQ(written, kGoodTable);
    }
    // Written whole through a temporary file: nothing is left beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::DataFolder::Path())) {
        // Matches any name containing the table's base name, so a leftover temporary copy with an
        // added ending would be counted too.
        if (entry.path().filename().string().find("circle_levels") != std::string::npos) ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(RemoteHelper, EveryFetchOutcomeReachesTheCopyBeforeTheLoadingBarEnds) {
    // Each row scripts one of the two service calls, fetch or activate. The throttled row is a
    // case of its own: the call succeeds, but the status it reports is a failure, and that has a
    // different warning. In the last row the warning field holds the success message.
    const struct {
        const char* name;
        const char* call;
        CallScript script;
        const char* warning;
        bool remoteApplied;
    } cases[] = {
        {"fetch fails", "fetch", CallScript::Fail(8), "Remote Config fetch failed. Using cached values.", false},
        {"fetch past the time-out", "fetch", CallScript::Late(30), "Remote Config fetch failed. Using cached values.", false},
        {"fetch throttled", "fetch", CallScript::Succeed().With("lastFetchStatus", "Failure").With("reason", "Throttled"),
         "Fetch unsuccessful. Using cached values. Status: Failure", false},
        {"activation fails", "activate", CallScript::Fail(3), "ActivateAsync failed. Using cached values.", false},
        {"all succeed", "fetch", CallScript::Succeed(), "Remote Config activated. Fetch time: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the service state, the saved config file and the log, so that neither a kept 33
        // nor an old message can satisfy the next case.
        Services::Get().Reset();
        std::filesystem::remove(engine::DataFolder::File("remote_config.json"));
        engine::Log::ClearCaptured();
        // Set after the reset and before the launch, so that it applies to the fetch under test.
        Services::Get().Script().Set("remoteConfig", c.call, c.script);
        ASSERT_TRUE(Launch({{"torvane_revive_timer", "33"}}));
        // Whatever the outcome, the helper must report before the loading bar runs out, so a late
        // answer has to be cut off by its own time-out.
        EXPECT_LT(launchSeconds, Loading::kBarSeconds);
        EXPECT_TRUE(engine::Log::Contains(c.warning));
        // The served value is 33; 10 is what the shipped asset holds and must remain whenever
        // fetch or activation fails.
        EXPECT_EQ(rc().reviveTime, c.remoteApplied ? 33 : 10);
    }
}

TEST_F(RemoteHelper, TheCopyRunsOncePerLaunch) {
    ASSERT_TRUE(Launch({{"torvane_revive_timer", "33"}}));
    // Moves past step 3, so a second copy would show by setting the value back to 3. The two
    // seconds stepped below give it time to do so.
    Loading::Value = 4;
    helper->InitializeRemoteConfig();
    Step(2.0);
    EXPECT_EQ(Loading::Value, 4);
}

// The real start-up scene, headless, in a data folder of its own.
class RemoteStartup : public ::testing::Test {
protected:
    RemoteStartup() {
        // The folder carries the test's name, so the tests in this class do not share files. It is
        // emptied first in case an earlier run left something behind, since these tests depend on
        // a first launch.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tv_remote_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetPath(dataDir_);
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
    }
    ~RemoteStartup() override {
        // The harness goes first, while its data folder is still set and present; only then is the
        // path cleared and the folder deleted.
        h.reset();
        engine::DataFolder::SetPath({});
        // A file still being written by a finishing worker must not abort the whole run.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        engine::Log::StopCapture();
    }
    void Launch(harness::Config config = {}) { h = std::make_unique<harness::Harness>(config); }
    // Scene 1 is the home screen; nine seconds is the most start-up may take to reach it.
    bool StepUntilHome() {
        return h->StepUntil([this] { return h->activeScene() == 1; }, 9.0);
    }

    std::unique_ptr<harness::Harness> h;

private:
    std::filesystem::path dataDir_;
};

TEST_F(RemoteStartup, OfflineFirstLaunchTakesTheDefaultsAndStartUpGoesOn) {
    harness::Config config;
    // Has to be set before Launch, which hands the configuration to the harness as it is built.
    config.offline = true;
    Launch(config);
    // Tests for at least 3, because the running scene carries on with later steps and may already
    // have passed it.
    ASSERT_TRUE(h->StepUntil([] { return Loading::Value >= 3; }, 2.0));
    EXPECT_TRUE(engine::Log::Contains("No internet. Using cached/default Remote Config values."));
    // Here the scene creates the manager, so it has to be looked up once start-up is under way.
    GameManager* manager = GameManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Json(manager->newWave).dump(), R"({"newWave":false,"DifficultyStartFrom":{"medium":6,"hard":9,"veryHard":12}})");
    EXPECT_EQ(manager->rcScriptable->appleData, "[60,150,250,500,1000,2000]");
    EXPECT_FALSE(manager->rcScriptable->showAdAfterTimeOver);
    EXPECT_EQ(manager->rcScriptable->reviveTime, RcScriptable::LoadShipped()->reviveTime);
    EXPECT_FALSE(h->HasKey("AdRcData"));
    // Being offline must not stop the game from reaching the home screen.
    ASSERT_TRUE(StepUntilHome());
}

TEST_F(RemoteStartup, OnlineLaunchAppliesThePublishedValuesAndCountsTheSession) {
    Launch();
    ASSERT_TRUE(h->StepUntil([] { return Loading::Value >= 3; }, 2.0));
    EXPECT_TRUE(engine::Log::Contains("Remote Config activated. Fetch time: "));
    GameManager* manager = GameManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->rcScriptable->ratingArray, (std::vector<int>{3, 6, 12, 25}));
    EXPECT_EQ(manager->showEntryAdFromWave, 3);
    // The published order puts network 1 first, the reverse of the order served in the ad data
    // test.
    EXPECT_EQ(Json::parse(h->GetString("AdRcData"))["adNetworks"], Json::array({1, 4}));
    EXPECT_FALSE(h->GetString(FirebaseRemoteHelper::kNotificationDataKey).empty());
    EXPECT_TRUE(engine::Files::Exists(engine::DataFolder::File(kCircleLevelsFile)));

    ASSERT_TRUE(StepUntilHome());
    // Leaves half a second on the home screen for the session events to be recorded.
    h->Step(0.5);
    const auto& analytics = engine::services::Analytics::Instance();
    ASSERT_NE(analytics.Last("SessionCount"), nullptr);
    EXPECT_NE(analytics.Last("Day_0"), nullptr);
    // The data folder started out empty, so this launch has to be counted as the first session.
    EXPECT_EQ(Json::parse(h->GetString("AnalyticsEvents"))["sessionCount"], 1);
    EXPECT_EQ(h->GetString("FirstOpenDay"), "2026-12-26");
}

}  // namespace
