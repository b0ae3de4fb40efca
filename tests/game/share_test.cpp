// Native sharing: the picture written before each share, one outcome per share whichever
// channel answers first, the activity-result text, and no sheet without the plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/StartupArt.h"
#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/services/plugins/SharePlugin.h"
#include "services/share/ShareManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::services::CallScript;
using engine::services::Services;
using engine::services::SharePlugin;
using Outcomes = std::vector<std::pair<ShareResult, std::string>>;

// Registers the art up front because Make looks its sprite up in the registry, and gathers what
// each share answers in a list of outcomes.
class ShareTest : public GameFixture {
protected:
    ShareTest() {
        content::RegisterBaseArt();
        content::RegisterStartupArt();
    }
    // The platform setting outlives a test, and one test here turns it off, so it is put back
    // after each of them.
    ~ShareTest() override { engine::Device::SetPlatform(true, true); }

    // Call this after scripting the plug-in or changing the platform, so the new component meets
    // those settings from its first frame. The single frame runs before any share is made.
    void Make() {
        share = engine::GameObject::Create("ShareManager")->AddComponent<ShareManager>();
        share->shareImage = engine::SpriteRegistry::Get("startup/title");
        StepFrames(1);
    }
    // The callback holds a reference to the list, so the list must outlive any answer that can
    // still arrive. Appending rather than overwriting makes a second answer visible.
    ShareManager::Callback Into(Outcomes& outcomes) {
        return [&outcomes](ShareResult r, const std::string& target) { outcomes.emplace_back(r, target); };
    }

    // Null until Make has run.
    ShareManager* share = nullptr;
};

TEST_F(ShareTest, AScoreShareWritesThePictureAndAnswersOnce) {
    // The scripted target comes back as the second half of the outcome checked at the end.
    Services::Get().Script().SetValue("share", "target", "com.chat.app");
    Make();
    Outcomes outcomes;
    share->ShareAppWithScore("I reached wave 12!", Into(outcomes));
    Step(1);
    const auto& requests = SharePlugin::Instance().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].withImage);
    EXPECT_EQ(requests[0].imagePath, (engine::DataFolder::File("Image") / "game.png").string());
    EXPECT_EQ(requests[0].subject, "Torvane");
    EXPECT_EQ(requests[0].body, "I reached wave 12!");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(requests[0].url.rfind("https://", 0), 0u);
    EXPECT_NE(requests[0].url.find("name="), std::string::npos);
    // The same number has to lead the activity-result text for that text to count as this share's
    // answer.
    EXPECT_EQ(requests[0].requestCode, 109);
    const auto picture = engine::LoadPng(requests[0].imagePath);
    ASSERT_TRUE(picture.has_value());
    const auto& sprite = *share->shareImage;
    EXPECT_EQ(picture->Width(), static_cast<int>(sprite.rect.width));
    EXPECT_EQ(picture->GetPixel(0, 0).a, 255) << "an RGB picture";
    EXPECT_EQ(outcomes, (Outcomes{{ShareResult::Shared, "com.chat.app"}}));
}

TEST_F(ShareTest, WhenBothChannelsAnswerTheCallerHearsOnlyTheFirst) {
    Services::Get().Script().SetValue("share", "activityResult", true);
    Make();
    Outcomes outcomes;
    share->ShareAppLink(Into(outcomes));
    Step(1);
    EXPECT_EQ(outcomes.size(), 1u);
    // A further success arrives by hand after the share has been answered. The count must stay at
    // one, so an answered share no longer reacts.
    share->OnActivityResult("109,-1");
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(ShareTest, TheActivityResultTextIsReadStrictly) {
    // The plug-in never answers, which leaves the activity-result text as the only source of an
    // outcome.
    Services::Get().Script().Set("share", "share", CallScript::Never());
    Make();
    struct Case {
        const char* text;
        bool shared;
    };
    // The text must be exactly two numbers, request code 109 and result -1, Android's code for
    // success. "109,0" has the right code but a cancelled result, and "109,-1,5" has a part too
    // many. A false row expects no callback at all, not a NotShared answer.
    const Case cases[] = {{"109,-1", true},  {"109,0", false}, {"110,-1", false}, {"", false},
                          {"abc", false},    {"109", false},   {"109,x", false},  {"109,-1,5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Outcomes outcomes;
        share->ShareAppLink(Into(outcomes));
        // Gives the request time to go out before its answer is delivered.
        Step(0.2);
        share->OnActivityResult(c.text);
        EXPECT_EQ(outcomes, (c.shared ? Outcomes{{ShareResult::Shared, ""}} : Outcomes{}));
    }
}

TEST_F(ShareTest, EachShareKeepsItsOwnCallbackAndFailuresAnswerNotShared) {
    Services::Get().Script().Set("share", "share", CallScript::Fail(1));
    Make();
    Outcomes first, second;
    share->ShareAppWithScore("one", Into(first));
    Step(0.1);
    // A separate list for each share shows an answer sent to the wrong caller, a lost one and a
    // repeated one alike.
    share->ShareAppWithScore("two", Into(second));
    Step(1);
    EXPECT_EQ(first, (Outcomes{{ShareResult::NotShared, ""}}));
    EXPECT_EQ(second, (Outcomes{{ShareResult::NotShared, ""}}));
}

TEST_F(ShareTest, WithoutThePlugInNoSheetOpens) {
    engine::Device::SetPlatform(false, false);
    Make();
    Outcomes outcomes;
    share->ShareAppLink(Into(outcomes));
    Step(1);
    // Neither a request nor an answer: a caller on such a platform hears nothing, so it cannot
    // wait for the callback.
    EXPECT_TRUE(SharePlugin::Instance().Requests().empty());
    EXPECT_TRUE(outcomes.empty());
}

TEST(SharedPicture, TheRunningGameSharesAResultWithItsPicture) {
    harness::Harness game;
    // The whole game runs here instead of the fixture, and it needs this time to start before the
    // manager is looked up.
    game.Step(9);
    ShareManager* share = ShareManager::Instance();
    ASSERT_NE(share, nullptr);
    Outcomes outcomes;
    share->ShareAppWithScore("I cleared wave 12 in Torvane! 🔪", [&](ShareResult r, const std::string& t) {
        outcomes.emplace_back(r, t);
    });
    game.Step(1);
    EXPECT_EQ(outcomes, (Outcomes{{ShareResult::Shared, ""}}));
    // The newest request is the one just made, whatever the list held before.
    const auto& request = SharePlugin::Instance().Requests().back();
    const auto picture = engine::LoadPng(request.imagePath);
    ASSERT_TRUE(picture.has_value());
    // Writes the decoded picture out again under a fixed name, where it can be looked at after the
    // run.
    EXPECT_TRUE(engine::SavePng(*picture, (std::filesystem::path(::testing::TempDir()) / "shared_result.png").string()));
}

}  // namespace
