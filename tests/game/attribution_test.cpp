// Install attribution: started once with the developer key from the service settings, debug
// logging off unless the settings ask for it, the key never logged, and conversion answers
// (when asked for) only logged, whatever the SDK sends or fails to send.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/attribution/Attribution.h"
#include "services/ServiceSettings.h"
#include "services/attribution/AppsFlyerManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::services::Attribution;

class AttributionTest : public GameFixture {
protected:
    // The object is inactive while the component is added, so that the conversion flag is already
    // set when activation starts the manager. Set afterwards, the flag could come too late for the
    // start to see it.
    AppsFlyerManager* Make(bool conversion = false) {
        auto* go = engine::GameObject::Create("AppsFlyerManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<AppsFlyerManager>();
        manager->getConversionData = conversion;
        go->SetActive(true);
        // Gives the start two frames to run before a test looks at its result.
        StepFrames(2);
        return manager;
    }
    static bool Logged(const std::string& text) { return engine::Log::Contains(text); }
};

TEST_F(AttributionTest, StartsWithTheKeyFromTheSettingsAndDebugOff) {
    AppsFlyerManager* manager = Make();
    EXPECT_TRUE(Attribution::Instance().IsStarted());
    EXPECT_EQ(manager->appsFlyerDevKey, ServiceSettings::Get().appsFlyerDevKey);
    EXPECT_FALSE(manager->enableDebug);
    EXPECT_TRUE(Logged("[Attribution] debug logging off"));
    // An empty key would make the check on the log below meaningless.
    EXPECT_FALSE(ServiceSettings::Get().appsFlyerDevKey.empty());
    EXPECT_FALSE(Logged(ServiceSettings::Get().appsFlyerDevKey)) << "the key never reaches the log";
    manager->LogLevelStart(7);
    ASSERT_FALSE(Attribution::Instance().Events().empty());
    EXPECT_EQ(Attribution::Instance().Events().back().name, "af_level_start");
    // Event values are text, so level 7 arrives as "7".
    EXPECT_EQ(Attribution::Instance().Events().back().values.at("af_level"), "7");
}

TEST_F(AttributionTest, ConversionAnswersAreOnlyLoggedAndBrokenOnesDoNoHarm) {
    AppsFlyerManager* manager = nullptr;
    // Two outcomes each log their own line and "never" logs neither, so both checks run in all
    // three rounds.
    for (const char* outcome : {"succeed", "fail", "never"}) {
        SCOPED_TRACE(outcome);
        if (manager) engine::DestroyImmediate(manager->gameObject());
        // The reset comes before the script is merged, so that the new outcome is not wiped and
        // the earlier start does not carry over.
        engine::services::Services::Get().Reset();
        engine::services::Services::Get().Script().Merge({{"attribution", {{"conversion", {{"outcome", outcome}}}}}});
        engine::Log::ClearCaptured();
        manager = Make(true);
        // Leaves fifteen seconds for an answer, which also makes the silence of "never" count for
        // something.
        Step(15);
        EXPECT_EQ(Logged("didReceiveConversionData:"), std::string(outcome) == "succeed");
        EXPECT_EQ(Logged("didReceiveConversionDataWithError"), std::string(outcome) == "fail");
    }
    // A number is turned into text; broken text and a list both give an empty dictionary.
    EXPECT_TRUE(AppsFlyerManager::ConvertToDictionary("{\"af_status\":\"Organic\",\"n\":3}").at("n") == "3");
    EXPECT_TRUE(AppsFlyerManager::ConvertToDictionary("{broken").empty());
    EXPECT_TRUE(AppsFlyerManager::ConvertToDictionary("[1,2]").empty());
}

}  // namespace
