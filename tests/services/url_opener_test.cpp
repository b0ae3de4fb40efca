#include "platform/services/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class UrlOpenerTest : public ServiceTest {};

TEST(UrlOpenerRules, OnlyHttpHttpsAndMailtoPass) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.halden.torvane", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Path?q=1#top", true},
        {"hTtP://example.org", true},
        {"mailto:feedback@example.org?subject=Hi", true},
        {"MAILTO:a@b.org", true},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<script>1</script>", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=com.example", false},
        {"ftp://example.org/file", false},
        {"chrome://settings", false},
        {"vbscript:msgbox", false},
        {"", false},
        {"example.org", false},
        {"//example.org/x", false},
        {" https://example.org", false},
        {"-https://example.org", false},
        {"https:evil.example", false},
        {"https:///etc/passwd", false},
        {"http://", false},
        {"mailto:", false},
        {"https://example.org/a\nb", false},
        {"https://example.org/a\rb", false},
        {std::string("https://example.org/a\0b", 23), false},
        {"https://example.org/\x7f", false},
        {"https://example.org/" + std::string(UrlOpener::kMaxLength, 'a'), false},
        {"https://evil.example\\@good.example/", false},
        {"https://good.example\\evil/", false},
        {"https://good.example/a\\b", true},  // a backslash in the path names no other host
        {"mailto:a@b.org?subject=Hi&body=Text&to=c@d.org", true},
        {"mailto:?attach=/etc/passwd", false},
        {"mailto:a@b.org?subject=Hi&BCC=spy@example.org", false},
        {"mailto:a@b.org?cc=x@y.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed);
    }
}

TEST_F(UrlOpenerTest, RecordingModeRecordsWithoutStartingAnything) {
    auto& opener = UrlOpener::Instance();
    ASSERT_TRUE(opener.IsRecording());
    opener.SetProgram((Sandbox() / "missing-program").string());  // would fail if it were started
    EXPECT_TRUE(opener.Open("https://discord.example/invite"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://discord.example/invite"});
    EXPECT_EQ(opener.Refused(), std::vector<std::string>{"file:///etc/passwd"});
}

TEST_F(UrlOpenerTest, TheLogNeverShowsTheUserPartOfAnAddress) {
    Log::StartCapture();
    Log::ClearCaptured();
    EXPECT_TRUE(UrlOpener::Instance().Open("https://player:secret@host.example/path?token=1"));
    Log::StopCapture();
    EXPECT_TRUE(Log::Contains("recorded https://host.example"));
    EXPECT_FALSE(Log::Contains("secret"));
    EXPECT_FALSE(Log::Contains("player"));
}

TEST_F(UrlOpenerTest, AnAddressFullOfShellCharactersIsOneArgument) {
    // A stand-in for xdg-open that writes how many arguments it got, then each one.
    const auto program = Sandbox() / "recorder.sh";
    {
        std::ofstream out(program);
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.out\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.out\"; done\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    auto& opener = UrlOpener::Instance();
    opener.SetRecording(false);
    opener.SetProgram(program.string());
    const std::string url = "https://example.org/a;b&c|d`id`$(id)'e\"f<g>h*i?j=$HOME&k=~#l m";
    EXPECT_EQ(opener.ArgumentsFor(url), (std::vector<std::string>{program.string(), url}));
    ASSERT_TRUE(opener.Open(url));
    opener.WaitForChildren();
    std::string written;
    ASSERT_TRUE(Files::ReadAllText(program.string() + ".out", written));
    EXPECT_EQ(written, "1\n" + url + "\n");
}

TEST_F(UrlOpenerTest, AProgramThatCannotStartIsReportedNotThrown) {
    auto& opener = UrlOpener::Instance();
    opener.SetRecording(false);
    opener.SetProgram((Sandbox() / "no-such-opener").string());
    EXPECT_FALSE(opener.Open("https://example.org"));
}

}  // namespace
}  // namespace engine::services::testing
