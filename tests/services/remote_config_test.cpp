/*
 * Checks how remote settings travel from a server file to the values the game reads. A fetch reads
 * the file but changes nothing visible; activation puts the fetched values in force and a cache
 * file keeps them for the next launch. A value is text that is parsed when read, and its source
 * tells whether it came from the server, from the defaults, or from neither. The fixture plays the
 * server by writing the file, and most tests go through Serve and FetchAndActivate before they
 * read. The parse rules are tested apart, without services.
 */
#include "platform/services/firebase/RemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/services/net/Reachability.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class RemoteConfigTest : public ServiceTest {
protected:
    // The file is only named here, not written: until a test calls Serve, the server file does not
    // exist, which is a case of its own below.
    void SetUp() override {
        ServiceTest::SetUp();
        server_ = Sandbox() / "console.json";
        RemoteConfig::DefaultInstance().SetServerFile(server_);
    }
    // Replaces the whole file. Values already active stay as they are until the next fetch and
    // activation.
    void Serve(const std::string& text) { Files::WriteAllTextAtomic(server_, text); }
    // Runs frames for at most 20 seconds and returns the task in whatever state it then has, so
    // callers must check it.
    template <typename T>
    Task<T> Await(Task<T> task) {
        SecondsUntil([&] { return task.IsCompleted(); }, 20);
        return task;
    }
    void FetchAndActivate() {
        auto& rc = RemoteConfig::DefaultInstance();
        // A maximum age of zero makes the cache count as stale, so the file is read even right
        // after another fetch.
        ASSERT_TRUE(Await(rc.FetchAsync(TimeSpan::Zero())).IsCompletedSuccessfully());
        ASSERT_TRUE(Await(rc.ActivateAsync()).IsCompletedSuccessfully());
    }
    std::filesystem::path server_;
};

TEST(ConfigValueReaders, FollowTheServiceParseRules) {
    // Short names keep the table narrow. The empty optionals mean that the text cannot be read as
    // that type.
    const std::optional<bool> T = true, F = false, noBool;
    const std::optional<int64_t> noLong;
    const std::optional<double> noDouble;
    struct Case {
        const char* text;
        std::optional<bool> boolean;
        std::optional<int64_t> whole;
        std::optional<double> number;
    };
    // The boolean words match in any letter case but are not trimmed: " true" is refused, while "
    // -17 " is a valid number. Empty text is false as a boolean but no number. Whole numbers must
    // fit in 64 bits: 9223372036854775807 is read, one more is left to the double reader alone.
    // Commas are dropped between digits, so "1,000" gives 1000, but a leading or trailing comma is
    // refused. A double too large to hold, such as 1e400, becomes infinity and is not refused.
    const Case cases[] = {
        {"", F, noLong, noDouble},
        {"1", T, 1, 1.0},
        {"0", F, 0, 0.0},
        {"true", T, noLong, noDouble},
        {"TRUE", T, noLong, noDouble},
        {"t", T, noLong, noDouble},
        {"Yes", T, noLong, noDouble},
        {"y", T, noLong, noDouble},
        {"oN", T, noLong, noDouble},
        {"false", F, noLong, noDouble},
        {"F", F, noLong, noDouble},
        {"NO", F, noLong, noDouble},
        {"n", F, noLong, noDouble},
        {"Off", F, noLong, noDouble},
        {"maybe", noBool, noLong, noDouble},
        {" true", noBool, noLong, noDouble},
        {"2", noBool, 2, 2.0},
        {"40", noBool, 40, 40.0},
        {" -17 ", noBool, -17, -17.0},
        {"+5", noBool, 5, 5.0},
        {"9223372036854775807", noBool, INT64_MAX, 9223372036854775807.0},
        {"-9223372036854775808", noBool, INT64_MIN, -9223372036854775808.0},
        {"9223372036854775808", noBool, noLong, 9223372036854775808.0},
        {"40.5", noBool, noLong, 40.5},
        {".5", noBool, noLong, 0.5},
        {"5.", noBool, noLong, 5.0},
        {"1e3", noBool, noLong, 1000.0},
        {"-2.5E-1", noBool, noLong, -0.25},
        {"1,000", noBool, noLong, 1000.0},
        {"1,000.5", noBool, noLong, 1000.5},
        {"40,5", noBool, noLong, 405.0},  // invariant culture: ',' groups digits
        {",5", noBool, noLong, noDouble},
        {"5,", noBool, noLong, noDouble},
        {"1.5.3", noBool, noLong, noDouble},
        {"1e", noBool, noLong, noDouble},
        {"0x10", noBool, noLong, noDouble},
        {"12abc", noBool, noLong, noDouble},
        {"-", noBool, noLong, noDouble},
        {"   ", noBool, noLong, noDouble},
        {"[60,150]", noBool, noLong, noDouble},
        {"1e400", noBool, noLong, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const ConfigValue value(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(value.StringValue(), c.text);
        // Comparing optionals checks both whether there is a value and what it is.
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.LongValue(), c.whole);
        EXPECT_EQ(value.DoubleValue(), c.number);
    }
    EXPECT_TRUE(std::isinf(*ParseConfigDouble("-Infinity")) && *ParseConfigDouble("-Infinity") < 0);
    // Kept out of the table because NaN is unequal even to itself, so EXPECT_EQ could not check
    // it.
    EXPECT_TRUE(std::isnan(*ParseConfigDouble("NaN")));
}

TEST_F(RemoteConfigTest, DefaultsAreTextWithTheirSource) {
    auto& rc = RemoteConfig::DefaultInstance();
    // Defaults of different types are turned into text: 40.0f becomes "40" and 0.1f becomes "0.1",
    // without the extra digits that widening the float to a double would bring.
    auto set = rc.SetDefaultsAsync({{"torvane_is_show_app_open", false},
                                    {"torvane_interstitial_time_interval", 40.0f},
                                    {"torvane_apple_data", "[60,150,250,500,1000,2000]"},
                                    {"ratio", 0.1f}});
    EXPECT_FALSE(set.IsCompleted());
    ASSERT_TRUE(Await(set).IsCompletedSuccessfully());
    EXPECT_EQ(rc.GetValue("torvane_is_show_app_open").BooleanValue(), false);
    EXPECT_EQ(rc.GetValue("torvane_interstitial_time_interval").StringValue(), "40");
    EXPECT_EQ(rc.GetValue("torvane_interstitial_time_interval").DoubleValue(), 40.0);
    EXPECT_EQ(rc.GetValue("ratio").StringValue(), "0.1");
    EXPECT_EQ(rc.GetValue("torvane_apple_data").Source(), ValueSource::DefaultValue);
    // A key with neither a default nor a server value still gives a usable object: empty text,
    // false, and no number. The source is the way to tell it from a real empty value.
    const ConfigValue missing = rc.GetValue("torvane_increase_knife_count");
    EXPECT_EQ(missing.Source(), ValueSource::StaticValue);
    EXPECT_EQ(missing.StringValue(), "");
    EXPECT_EQ(missing.BooleanValue(), false);
    EXPECT_FALSE(missing.LongValue());
}

// The bounds are seconds from the call to the end of the task. They are checked only when the task
// completes, so the zeros of the case that never answers are not used.
struct FetchCase {
    const char* name;
    CallScript script;
    bool completes;
    TaskStatus status;
    LastFetchStatus lastStatus;
    double atLeast;
    double atMost;
};

TEST_F(RemoteConfigTest, FetchFollowsItsScriptAndTheTimeOut) {
    // The time-out lies at 5 seconds: an answer after 4 still succeeds, while the default late
    // answer comes too late and the task faults between 5.0 and 5.5. When throttled, the task
    // succeeds but the last fetch status is Failure, so the task alone does not tell whether new
    // values came. A script that never answers is not cut off by the time-out either and stays
    // pending.
    const FetchCase cases[] = {
        {"succeed", CallScript::Succeed(), true, TaskStatus::Succeeded, LastFetchStatus::Success, 0.0, 1.0},
        {"fail", CallScript::Fail(8), true, TaskStatus::Faulted, LastFetchStatus::Failure, 0.0, 1.0},
        {"late within time-out", CallScript::Late(4.0), true, TaskStatus::Succeeded, LastFetchStatus::Success, 4.0, 4.5},
        {"late past time-out", CallScript::Late(), true, TaskStatus::Faulted, LastFetchStatus::Failure, 5.0, 5.5},
        {"throttled", CallScript::Succeed().With("lastFetchStatus", "Failure").With("reason", "Throttled"), true,
         TaskStatus::Succeeded, LastFetchStatus::Failure, 0.0, 1.0},
        {"never", CallScript::Never(), false, TaskStatus::Pending, LastFetchStatus::Pending, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        auto& rc = RemoteConfig::DefaultInstance();
        // Named again for each case, since SetUp did so before the reset.
        rc.SetServerFile(server_);
        Serve(R"({"torvane_revive_timer": "8"})");
        Script().Set("remoteConfig", "fetch", c.script);
        auto task = rc.FetchAsync(TimeSpan::Zero());
        EXPECT_FALSE(task.IsCompleted());
        // The status turns to Pending within the call, before any frame has run.
        EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
        const auto seconds = SecondsUntil([&] { return task.IsCompleted(); }, 20);
        // SecondsUntil gives no value when its 20 seconds run out. Stopping here keeps a case with
        // the wrong outcome from going on to the checks below.
        ASSERT_EQ(seconds.has_value(), c.completes);
        EXPECT_EQ(task.Status(), c.status);
        EXPECT_EQ(rc.Info().lastFetchStatus, c.lastStatus);
        if (seconds) {
            EXPECT_GE(*seconds, c.atLeast);
            EXPECT_LE(*seconds, c.atMost);
        }
        if (c.status == TaskStatus::Faulted) {
            EXPECT_EQ(task.Error().domain, ServiceDomain::RemoteConfig);
        }
        // Nothing fetched is in force before activation.
        EXPECT_EQ(rc.GetValue("torvane_revive_timer").Source(), ValueSource::StaticValue);
    }
}

TEST_F(RemoteConfigTest, ActivationAppliesTheServerFileAndSurvivesARestart) {
    // The server may send values that are not strings, and each is kept as text. The nested object
    // comes back as compact JSON without the space it was written with.
    Serve(R"({"torvane_revive_timer": "8", "torvane_easy_starting_3_wave": true, "torvane_increase_knife_count": 0,
              "torvane_new_waves": {"newWave": true}, "torvane_discord_link": ""})");
    FetchAndActivate();
    auto& rc = RemoteConfig::DefaultInstance();
    EXPECT_EQ(rc.GetValue("torvane_revive_timer").LongValue(), 8);
    EXPECT_EQ(rc.GetValue("torvane_revive_timer").Source(), ValueSource::RemoteValue);
    EXPECT_EQ(rc.GetValue("torvane_easy_starting_3_wave").BooleanValue(), true);
    EXPECT_EQ(rc.GetValue("torvane_increase_knife_count").LongValue(), 0);
    EXPECT_EQ(rc.GetValue("torvane_new_waves").StringValue(), R"({"newWave":true})");
    // An empty string sent by the server is a real value, so its source is RemoteValue and not the
    // StaticValue of an unknown key.
    EXPECT_EQ(rc.GetValue("torvane_discord_link").Source(), ValueSource::RemoteValue);
    const DateTime fetched = rc.Info().fetchTime;
    // Holds only while UtcNow has not been advanced since the fetch.
    EXPECT_EQ(fetched, Clock::UtcNow());

    Services::Get().Reset();  // a new launch
    // Nothing is fetched after the reset, so the value and the fetch time can come only from what
    // was saved to disk.
    auto& again = RemoteConfig::DefaultInstance();
    EXPECT_EQ(again.GetValue("torvane_revive_timer").LongValue(), 8);
    EXPECT_EQ(again.Info().fetchTime, fetched);
}

// A server (or a planted cache) sending huge values: each is refused with one line, the rest
// are taken, and the cache holds each value once.
TEST_F(RemoteConfigTest, OversizedValuesAreRefusedAndTheCacheKeepsOneCopy) {
    // 10 * 1024 * 1024 is 10485760, the byte count expected in the log line below.
    const std::string huge(10 * 1024 * 1024, 'x');
    Serve(R"({"torvane_notification_data": ")" + huge + R"(", "torvane_revive_timer": "8"})");
    // The capture covers just the fetch and the activation, and the old lines are cleared, so the
    // count below is theirs alone.
    Log::StartCapture();
    Log::ClearCaptured();
    FetchAndActivate();
    Log::StopCapture();
    auto& rc = RemoteConfig::DefaultInstance();
    EXPECT_EQ(rc.GetValue("torvane_notification_data").Source(), ValueSource::StaticValue);
    EXPECT_EQ(rc.GetValue("torvane_revive_timer").LongValue(), 8);
    size_t longest = 0, refusals = 0;
    for (const LogLine& line : Log::Captured()) {
        longest = std::max(longest, line.text.size());
        // The comparison adds 1 for a line that names the refused value and 0 for the others.
        refusals += line.text.find("torvane_notification_data is 10485760 bytes") != std::string::npos;
    }
    EXPECT_EQ(refusals, 1u);
    // The log may name the value and its size but must not repeat its content, which would make a
    // line of millions of characters.
    EXPECT_LT(longest, 300u);

    std::string cache;
    ASSERT_TRUE(Files::ReadAllText(Data() / "remote_config.json", cache));
    // The first and the last position are the same when the text does not occur a second time.
    EXPECT_EQ(cache.find("\"8\""), cache.rfind("\"8\""));  // one copy of each value

    // Writes the cache directly, past the check made on fetched values. The size limit must
    // therefore hold on loading as well: after the reset the small value is taken and the huge one
    // is dropped.
    Files::WriteAllTextAtomic(Data() / "remote_config.json",
                              R"({"active": {"torvane_revive_timer": "5", "k": ")" + huge + R"("}})");
    Services::Get().Reset();
    Log::SetQuiet(true);
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("torvane_revive_timer").LongValue(), 5);
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("k").Source(), ValueSource::StaticValue);
    Log::SetQuiet(false);
}

TEST_F(RemoteConfigTest, ActivateWithNothingNewAnswersFalse) {
    Serve(R"({"a": "1"})");
    FetchAndActivate();
    // The values are already active, so this activation has nothing to do. The task still
    // succeeds; false as its result means no change, not a failure.
    auto task = Await(RemoteConfig::DefaultInstance().ActivateAsync());
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result());
}

TEST_F(RemoteConfigTest, TheConsoleTemplateFormIsRead) {
    // In this form the value lies under parameters, then the key, then defaultValue and value. A
    // parameter without a defaultValue is skipped, and the rest of the file is still read.
    Serve(R"({"parameters": {"torvane_skip_wave_apple": {"defaultValue": {"value": "30"}},
                             "no_value": {"description": "x"}}})");
    FetchAndActivate();
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("torvane_skip_wave_apple").LongValue(), 30);
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("no_value").Source(), ValueSource::StaticValue);
}

TEST_F(RemoteConfigTest, MissingServerFileServesNothingAndMalformedFails) {
    auto& rc = RemoteConfig::DefaultInstance();
    // No file has been written yet. That counts as a server with no settings, so the fetch
    // succeeds and no keys appear.
    auto none = Await(rc.FetchAsync(TimeSpan::Zero()));
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(rc.Keys().empty());

    // A file that exists but is not valid JSON is an error, and it also marks the last fetch as
    // failed.
    Serve("{ not json");
    auto bad = Await(rc.FetchAsync(TimeSpan::Zero()));
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_EQ(bad.Error().code, static_cast<int>(RemoteConfigError::ServerFile));
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(RemoteConfigTest, OfflineFetchFailsAndKeepsTheActiveValues) {
    Serve(R"({"k": "old"})");
    FetchAndActivate();
    // The file holds a new value by now, so reading "old" at the end shows that the offline fetch
    // did not touch the active values.
    Serve(R"({"k": "new"})");
    Reachability::SetReachable(false);
    auto& rc = RemoteConfig::DefaultInstance();
    auto task = Await(rc.FetchAsync(TimeSpan::Zero()));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error().code, static_cast<int>(RemoteConfigError::Network));
    EXPECT_EQ(rc.GetValue("k").StringValue(), "old");
}

TEST_F(RemoteConfigTest, AFreshCacheIsNotFetchedAgain) {
    Serve(R"({"k": "first"})");
    FetchAndActivate();
    Serve(R"({"k": "second"})");
    auto& rc = RemoteConfig::DefaultInstance();
    // The cache was filled moments ago and is younger than 12 hours, so the changed file is not
    // read and the activation that follows has nothing new to apply.
    Await(rc.FetchAsync(TimeSpan::FromHours(12)));
    Await(rc.ActivateAsync());
    EXPECT_EQ(rc.GetValue("k").StringValue(), "first");
    // 13 hours exceed the 12 allowed, so the same fetch now reads the file.
    Clock::Advance(TimeSpan::FromHours(13));
    Await(rc.FetchAsync(TimeSpan::FromHours(12)));
    Await(rc.ActivateAsync());
    EXPECT_EQ(rc.GetValue("k").StringValue(), "second");
}

TEST_F(RemoteConfigTest, TheRemoteConfigOptionNamesTheServerFile) {
    const auto file = Sandbox() / "other.json";
    Files::WriteAllTextAtomic(file, R"({"k": "from option"})");
    ServiceOptions options;
    options.remoteConfigFile = file;
    // The option takes the place of the path named in SetUp. That file is never written in this
    // test, so the value can come only from the one named here.
    Services::Get().Configure(options);
    FetchAndActivate();
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("k").StringValue(), "from option");
}

}  // namespace
}  // namespace engine::services::testing
