/*
 * Logs at several levels, from several threads and with awkward text, then checks what the capture
 * kept. The captured lines and the quiet flag are shared by the whole process, so a test clears
 * what earlier ones left before it logs, and switches quiet mode off again if it turned it on.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Log.h"

using namespace engine;

namespace {

TEST(Log, CapturesEveryLevelEvenWhenQuiet) {
    Log::SetQuiet(true);
    Log::StartCapture();
    Log::ClearCaptured();
    Log::Info("[Update] No update required.");
    Log::Warningf("[Ads] {} failed with {}", "banner", 3);
    Log::Error("[Settings] broken");
    // Captured lines stay readable after the stop, but later ones are not added.
    Log::StopCapture();
    Log::Info("not kept");
    Log::SetQuiet(false);

    const std::vector<LogLine> lines = Log::Captured();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[1].text, "[Ads] banner failed with 3");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains("No update"));
    EXPECT_FALSE(Log::Contains("not kept"));
    Log::ClearCaptured();
    EXPECT_TRUE(Log::Captured().empty());
}

TEST(Log, CaptureIsSafeAcrossThreads) {
    Log::SetQuiet(true);
    Log::StartCapture();
    Log::ClearCaptured();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Log::Infof("[T{}] line {}", t, i);
        });
    }
    // The writers must finish before the count, which expects 4 * 250 lines with none lost.
    for (auto& thread : threads) thread.join();
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_EQ(Log::Captured().size(), 1000u);
    EXPECT_TRUE(Log::Contains("[T3] line 249"));
    Log::ClearCaptured();
}

// The console is plain text: the markup callers share with on-screen texts goes, other angle
// brackets stay, and a runaway line is cut to an excerpt that says how long it was.
TEST(Log, LinesArePlainAndBounded) {
    Log::StartCapture();
    Log::ClearCaptured();
    Log::Info("<color=#FFEA4C>[RC]</color> <b>bold</b> <size=40>big</size> a <i>x</i> 1 < 2 <br> <color=red");
    Log::Info(std::string(1'000'000, 'v'));
    Log::StopCapture();
    const auto lines = Log::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[RC] bold big a x 1 < 2 <br> <color=red");
    EXPECT_LT(lines[1].text.size(), 2100u);
    EXPECT_NE(lines[1].text.find("(1000000 bytes)"), std::string::npos);
    EXPECT_EQ(Log::Excerpt("short"), "short");
    // The second character takes two bytes, so a limit of 2 falls inside it and the cut moves back
    // to 1.
    EXPECT_EQ(Log::Excerpt("h\xc3\xa9llo", 2), "h... (6 bytes)");  // never half a character
}

}  // namespace
