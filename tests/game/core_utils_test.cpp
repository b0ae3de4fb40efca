/*
 * Checks the general helpers behind the game's screens: number, time and memory labels,
 * percentages, hex colours, random picks, button wiring, connectivity and camera shake. The pure
 * helpers run through tables or single values, while the others are judged by the traces they
 * leave in toasts, log lines, crash reports and audio requests. Those recorders are reached
 * through shared instances, so a test sets or clears what it needs before it acts. Destroying
 * children and shaking a camera take effect over frames, so those tests step the game before
 * reading the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/sounds/SoundLibrary.h"
#include "core/EnumExtension.h"
#include "core/data/GameMode.h"
#include "core/utils/Utils.h"
#include "core/localization/Language.h"
#include "core/sound/SoundController.h"
#include "platform/engine/Device.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/net/Reachability.h"
#include "tests/game/RecordingToast.h"
#include "tests/support/GameFixture.h"

using engine::TimeSpan;
using engine::services::Reachability;

namespace {

class UtilsTest : public GameFixture {
protected:
    // RamLabels overrides the memory size for the whole process, so the device is put back before
    // the next test reads it.
    ~UtilsTest() override { engine::Device::Reset(); }
};

TEST_F(UtilsTest, FormatNumber) {
    // Thousands keep two decimals below 10000 and none from there on. The unit is chosen before
    // rounding: 9999 is 9.999 thousand and prints as 10.00K, and 999999 stays in thousands as
    // 1000K instead of becoming 1M.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1.00K"},     {1234, "1.23K"},
        {9999, "10.00K"},  {10000, "10K"},       {999999, "1000K"},   {2'300'000, "2M"},
        {999'999'999, "1000M"}, {2'000'000'000, "2B"}, {-5, "-5"},
    };
    for (auto [number, text] : cases) EXPECT_EQ(Utils::FormatNumber(number), text) << number;
}

TEST_F(UtilsTest, TimeFormats) {
    struct Case {
        TimeSpan span;
        const char* text;
        const char* clock;
    };
    // The text keeps two neighbouring units, while the clock folds days into hours, so 1 day 5
    // hours reads 24 + 5 = 29:00:00. The clock drops the hours when there are none, and a negative
    // span counts as zero.
    const Case cases[] = {
        {TimeSpan(1, 5, 0, 0), "1d 5h", "29:00:00"},
        {TimeSpan(0, 0, 0, 59), "0m 59s", "00:59"},
        {TimeSpan(0, 0, 0, 45), "0m 45s", "00:45"},
        {TimeSpan(0, 2, 3, 4), "2h 3m", "02:03:04"},
        {TimeSpan(0, 0, 12, 3), "12m 3s", "12:03"},
        // A day-long countdown shows its hours instead of looking like minutes.
        {TimeSpan(1, 0, 5, 3), "1d 0h", "24:05:03"},
        {TimeSpan(0, 0, 0, -3), "0m 0s", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::TimeFormatText(c.span), c.text);
        EXPECT_EQ(Utils::TimeFormat(c.span), c.clock);
    }
}

TEST_F(UtilsTest, RamLabels) {
    // Sizes round up to the next label, so one megabyte over a step moves on: 1025 gives 1.5GB and
    // 3073 gives 4GB. Above 12288 the label stays at 12+GB.
    const std::pair<int, const char*> cases[] = {
        {512, "1GB"},    {1024, "1GB"},   {1025, "1.5GB"}, {2048, "2GB"},   {3072, "3GB"},    {3073, "4GB"},
        {6144, "6GB"},   {8000, "8GB"},   {10240, "10GB"}, {12288, "12GB"}, {12289, "12+GB"}, {16384, "12+GB"},
    };
    for (auto [mb, label] : cases) EXPECT_EQ(Utils::RamLabelFor(mb), label) << mb;
    engine::Device::SetSystemMemorySize(3072);
    EXPECT_EQ(Utils::GetDeviceRamLabel(), "3GB");
}

TEST_F(UtilsTest, PercentsTruncateTowardZero) {
    // Half of 7 is 3.5 and gives 3; half of -7 gives -3, where rounding down would give -4. Twice
    // INT32_MAX does not fit in the result, so it stops at INT32_MAX instead of wrapping.
    EXPECT_EQ(Utils::GetPercentOf(7, 50), 3);
    EXPECT_EQ(Utils::GetPercentOf(-7, 50), -3);
    EXPECT_EQ(Utils::GetPercentOf(INT32_MAX, 200), INT32_MAX);
}

TEST_F(UtilsTest, CheckInternetOfflineLogsAndToastsOnlyWhenAsked) {
    const std::vector<std::string>& toasts = RecordingToast::Make()->shown;
    EXPECT_TRUE(Utils::CheckInternet(true));
    Reachability::SetReachable(false);
    EXPECT_FALSE(Utils::CheckInternet(false));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(engine::Log::Contains("Error. Check internet connection!"));
    EXPECT_FALSE(Utils::CheckInternet(true));
    // Comparing the whole list also proves that the first call, made online with toasts allowed,
    // showed none.
    EXPECT_EQ(toasts, (std::vector<std::string>{Language::GetText(WordIDs::CheckInternetID)}));
}

TEST_F(UtilsTest, CrashLogIsSentOnlyOnline) {
    Utils::CrashlyticsLog(std::runtime_error("boom"));
    Reachability::SetReachable(false);
    Utils::CrashlyticsLog(std::runtime_error("lost"));
    const auto& lines = engine::services::CrashLog::Instance().Lines();
    // One line means the offline report was dropped. The assert stops the test before lines[0] is
    // read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(UtilsTest, ButtonsRunTheirActionThenTheClick) {
    std::vector<std::string> calls;
    // The clip library is global, so an earlier test may already have registered the sounds.
    if (!engine::ClipLibrary::Global().Contains("Click")) content::RegisterSounds();
    ASSERT_NE(SoundController::Instance(), nullptr);
    engine::Audio().ClearRequests();
    auto* button = engine::GameObject::CreateUI("Button")->AddComponent<engine::Button>();
    // This listener must be gone after OnButtonPressed: "old" is missing from the expected calls,
    // so the helper replaces listeners instead of adding to them.
    button->onClick.AddListener([&] { calls.push_back("old"); });
    // The action looks at the audio requests while it runs, which is how the test sees that the
    // click comes after it.
    Utils::OnButtonPressed(button, [&] { calls.push_back(engine::Audio().Requests().empty() ? "action" : "action after a sound"); });
    button->onClick.Invoke();
    for (const auto& r : engine::Audio().Requests())
        if (r.kind == engine::AudioRequest::Kind::OneShot && r.clip == "Click") calls.push_back("click " + std::to_string(r.volume));
    EXPECT_EQ(calls, (std::vector<std::string>{"action", "click 1.000000"}));
}

TEST_F(UtilsTest, RandomItemNeverIndexesAnEmptyList) {
    const std::vector<int> empty;
    EXPECT_FALSE(Utils::GetRandomItem(empty).has_value());
    const std::vector<int> one{7};
    EXPECT_EQ(Utils::GetRandomItem(one), 7);
    // The second argument leaves that many items off the end, so a list of one with a limit of 1
    // has nothing to pick.
    EXPECT_FALSE(Utils::GetRandomItem(one, 1).has_value());
    EXPECT_EQ(Utils::GetRandomItem(one, -3), 7);  // a negative limit cannot reach past the end
    const std::vector<int> three{1, 2, 3};
    // A pick that ignored the limit would miss the 3 in all 50 draws about twice in a billion
    // runs.
    for (int i = 0; i < 50; ++i) EXPECT_NE(Utils::GetRandomItem(three, 1), 3);
    EXPECT_TRUE(Utils::IsEmpty(empty));
    EXPECT_TRUE(Utils::IsEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(Utils::IsEmpty(&three));
}

TEST_F(UtilsTest, HexColours) {
    EXPECT_EQ(Utils::ColorHexToRGB("FF0000"), engine::Color(1, 0, 0, 1));
    // The fourth pair is alpha, 0x80 = 128; with six digits alpha is 1. Unreadable text gives
    // white.
    EXPECT_EQ(Utils::ColorHexToRGB("00ff0080"), engine::Color(0, 1, 0, 128 / 255.0f));
    for (const char* bad : {"", "#FF0000", "12345", "GG0000", "red"}) {
        EXPECT_EQ(Utils::ColorHexToRGB(bad), engine::Color::white()) << bad;
    }
}

TEST_F(UtilsTest, ObjectsAndSmallHelpers) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    auto* host = parent->AddComponent<engine::Behaviour>();
    engine::GameObject::Create("A", parent->transform());
    engine::GameObject::Create("B", parent->transform());
    // Takes the children and spares the host, which the checks below go on using.
    Utils::DestroyObject(host);
    EXPECT_EQ(parent->transform()->childCount(), 2);  // removed at the end of the frame
    StepFrames(1);
    EXPECT_EQ(parent->transform()->childCount(), 0);

    Utils::Scale(host, {2, 3, 1});
    EXPECT_EQ(parent->transform()->localScale(), engine::Vector3(2, 3, 1));
    Utils::SetActive(host, false);
    EXPECT_FALSE(parent->activeSelf());

    EXPECT_EQ(EnumExtension::ToInt(GameMode::FruitHit), 3);
    EXPECT_EQ(NotificationUtils::Utils::Seconds(5), 5000);
    EXPECT_EQ(Utils::SetVector3({9, 9, 9}, 1, 2, 3), engine::Vector3(1, 2, 3));
}

TEST_F(UtilsTest, ShakeMovesAlongTheDirectionAndSettles) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->transform()->set_position({1, 1, 0});
    Utils::ShakeCamera(cam->transform(), {0, 2, 0}, 1, 0.7f, 5);
    float maxOffset = 0;
    for (int i = 0; i < 10; ++i) {
        StepFrames(1, 0.01);
        const auto p = cam->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 1);
        maxOffset = std::max(maxOffset, std::abs(p.y - 1));
    }
    EXPECT_GT(maxOffset, 0.0f);
    // The bound is half of the 0.7 passed in, although the direction is two units long.
    EXPECT_LE(maxOffset, 0.35f + 1e-4f);
    // With the 0.1 s above this makes 0.35 s, by which time the camera must be back where it
    // began.
    StepFrames(5, 0.05);
    EXPECT_NEAR(cam->transform()->position().y, 1, 1e-4);

    // A direction too short to normalise moves nothing.
    Utils::ShakeCamera(cam->transform(), {0, 1e-6f, 0}, 1, 0.7f, 5);
    StepFrames(3, 0.01);
    EXPECT_EQ(cam->transform()->position(), engine::Vector3(1, 1, 0));
}

}  // namespace
