/*
 * Device settings are static and shared by the whole process: the tests set a value through one
 * call, read it back through another and also check what is reported before anything is set. The
 * fixture resets them after each test, so a default can be checked whatever ran before.
 */
#include <gtest/gtest.h>

#include "platform/engine/Device.h"

using namespace engine;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, LanguageFollowsTheLocale) {
    // The whole language code must match: "it" needs no region, while "french" fails although it
    // begins with "fr". A well-formed locale of a language that is not supported, such as "nl_NL",
    // gives "Unknown" too.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"},  {"de_DE", "German"},      {"en_US.UTF-8", "English"}, {"it", "Italian"},
        {"ja_JP.UTF-8", "Japanese"}, {"ko_KR.eucKR", "Korean"}, {"pl_PL", "Polish"},       {"pt_BR.UTF-8", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"}, {"es_ES@euro", "Spanish"}, {"vi_VN", "Vietnamese"},   {"nl_NL.UTF-8", "Unknown"},
        {"C", "Unknown"},            {"POSIX", "Unknown"},      {"", "Unknown"},           {"french", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        Device::SetLocale(locale);
        EXPECT_EQ(Device::SystemLanguage(), name) << locale;
    }
    Device::SetLocale("ko_KR");
    EXPECT_EQ(static_cast<int>(Device::SystemLanguageValue()), 23);
    // The locale is still "ko_KR" here, so the explicit language has to win over it, in the name
    // and in the number.
    Device::SetSystemLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(Device::SystemLanguage(), "Vietnamese");
    EXPECT_EQ(static_cast<int>(Device::SystemLanguageValue()), 39);
}

TEST_F(DeviceTest, MemoryIsReadFromTheSystemUnlessSet) {
    EXPECT_GT(Device::SystemMemorySize(), 0);
    Device::SetSystemMemorySize(3072);
    EXPECT_EQ(Device::SystemMemorySize(), 3072);
    // Zero drops the set value instead of being stored, so the size comes from the system again.
    Device::SetSystemMemorySize(0);
    EXPECT_GT(Device::SystemMemorySize(), 0);
}

TEST_F(DeviceTest, QualityAndPacingSettings) {
    ASSERT_EQ(Device::QualityNames().size(), 5u);
    Device::SetQualityLevel(2);
    EXPECT_EQ(Device::QualityLevel(), 2);
    EXPECT_EQ(Device::QualityName(2), Device::QualityNames()[2]);
    // With five names the last level is 4: 9 is pulled down to it and -1 up to 0. The name lookup
    // does not clamp, so index 5 gives an empty string.
    Device::SetQualityLevel(9);
    EXPECT_EQ(Device::QualityLevel(), 4);
    Device::SetQualityLevel(-1);
    EXPECT_EQ(Device::QualityLevel(), 0);
    EXPECT_EQ(Device::QualityName(5), "");

    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetTargetFrameRate(90);
    EXPECT_EQ(Device::TargetFrameRate(), 90);
    Device::SetVSyncCount(0);
    EXPECT_EQ(Device::VSyncCount(), 0);
    Device::SetSleepTimeout(Device::kNeverSleep);
    EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
}

TEST_F(DeviceTest, DefaultsAndReset) {
    EXPECT_TRUE(Device::IsMobilePlatform());
    EXPECT_TRUE(Device::IsAndroid());
    EXPECT_FALSE(Device::IsEditor());
    EXPECT_STREQ(Device::AppIdentifier(), "com.halden.torvane");
    EXPECT_STREQ(Device::AppVersion(), "1.0.32");
    EXPECT_EQ(Device::ScreenWidth(), 0);
    EXPECT_EQ(Device::CurrentResolution().refreshRateRatio.Hz(), 0.0);

    // Moves the platform off its default, so that IsAndroid after Reset shows the default coming
    // back.
    Device::SetPlatform(false, false);
    // The refresh rate is a fraction: 60000 / 1001 is about 59.94 Hz.
    Device::SetCurrentResolution({1080, 1920, {60000, 1001}});
    Device::RequestQuit();
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_NEAR(Device::CurrentResolution().refreshRateRatio.Hz(), 59.94, 0.001);
    EXPECT_TRUE(Device::QuitRequested());
    Device::Reset();
    EXPECT_TRUE(Device::IsAndroid());
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Device::ScreenHeight(), 0);
}

}  // namespace
