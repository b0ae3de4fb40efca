/*
 * Checks how consent is gathered, stored and reported, with the update and the form following
 * scripts. Gather runs the whole sequence: it requests an update, stops if that fails, then asks
 * for the form and answers it if one appears. The tests change the script or the network first,
 * call Gather and compare its record with the status and CanRequestAds. Resetting the services
 * stands for a new launch, which the stored consent has to survive.
 */
#include "platform/services/admob/Consent.h"

#include <gtest/gtest.h>

#include "platform/services/net/Reachability.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class ConsentTest : public ServiceTest {
protected:
    // Runs the gathering the ad adapter does: update, then the form when required.
    struct Gathered {
        bool updated = false;
        std::optional<FormError> updateError;
        bool formDone = false;
        std::optional<FormError> formError;
    };
    // Returns early when the update fails, leaving formDone false and formError empty, so a caller
    // must look at updateError first.
    Gathered Gather() {
        Gathered g;
        auto& info = ConsentInformation::Instance();
        info.Update({}, [&](const std::optional<FormError>& e) {
            g.updated = true;
            g.updateError = e;
        });
        EXPECT_FALSE(g.updated);
        SecondsUntil([&] { return g.updated; });
        if (g.updateError) return g;
        ConsentForm::LoadAndShowConsentFormIfRequired([&](const std::optional<FormError>& e) {
            g.formDone = true;
            g.formError = e;
        });
        EXPECT_FALSE(g.formDone);
        // The player answers the form the overlay shows.
        SecondsUntil([&] { return g.formDone || info.IsFormShowing(); });
        if (info.IsFormShowing()) info.AnswerForm(true);
        SecondsUntil([&] { return g.formDone; });
        return g;
    }
};

TEST_F(ConsentTest, FormRequiredThenObtained) {
    auto& info = ConsentInformation::Instance();
    EXPECT_EQ(info.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(info.CanRequestAds());
    const Gathered g = Gather();
    EXPECT_FALSE(g.updateError);
    EXPECT_TRUE(g.formDone);
    EXPECT_FALSE(g.formError);
    EXPECT_EQ(info.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(info.CanRequestAds());
}

TEST_F(ConsentTest, AlreadyObtainedAtTheNextLaunch) {
    Gather();
    Services::Get().Reset();  // a new launch
    auto& info = ConsentInformation::Instance();
    // The answer comes from what the previous launch stored, so ads need not wait for the update.
    EXPECT_TRUE(info.CanRequestAds());  // before any update
    bool done = false;
    info.Update({}, [&](const std::optional<FormError>&) { done = true; });
    SecondsUntil([&] { return done; });
    EXPECT_EQ(info.Status(), ConsentStatus::Obtained);
    EXPECT_FALSE(info.IsConsentFormAvailable());
}

TEST_F(ConsentTest, FormDismissedLeavesConsentRequired) {
    // A dismissed form finishes without an error and still gives no consent, so the absence of an
    // error must not be read as permission.
    Script().Set("consent", "form", CallScript::Succeed().With("result", "dismissed"));
    const Gathered g = Gather();
    EXPECT_TRUE(g.formDone);
    EXPECT_FALSE(g.formError);
    EXPECT_EQ(ConsentInformation::Instance().Status(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentInformation::Instance().CanRequestAds());
}

TEST_F(ConsentTest, FormFailureReportsItsError) {
    Script().Set("consent", "form", CallScript::Fail(3));
    const Gathered g = Gather();
    // Fatal on purpose, as the next line dereferences the optional.
    ASSERT_TRUE(g.formError);
    EXPECT_EQ(g.formError->code, 3);
    EXPECT_FALSE(ConsentInformation::Instance().CanRequestAds());
}

TEST_F(ConsentTest, NotRequiredNeedsNoForm) {
    Script().SetValue("consent", "status", "NotRequired");
    const Gathered g = Gather();
    // The callback runs even when there is no form to show, so code waiting for it is not left
    // hanging.
    EXPECT_TRUE(g.formDone);
    EXPECT_EQ(ConsentInformation::Instance().Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::Instance().CanRequestAds());
}

TEST_F(ConsentTest, OfflineUpdateFailsAndKeepsTheStoredStatus) {
    Reachability::SetReachable(false);
    // Nothing has been stored yet, so the failed update leaves the status at Unknown.
    Gathered g = Gather();
    ASSERT_TRUE(g.updateError);
    EXPECT_EQ(g.updateError->code, static_cast<int>(ConsentErrorCode::Network));
    EXPECT_EQ(ConsentInformation::Instance().Status(), ConsentStatus::Unknown);

    Reachability::SetReachable(true);
    // Consent is obtained online and the services restarted offline, so the next failed update has
    // a stored answer to fall back on.
    Gather();
    Services::Get().Reset();
    Reachability::SetReachable(false);
    g = Gather();
    EXPECT_TRUE(g.updateError);
    EXPECT_TRUE(ConsentInformation::Instance().CanRequestAds());  // what was obtained before still holds
}

TEST_F(ConsentTest, ScriptedUpdateOutcomes) {
    struct Case {
        const char* name;
        CallScript script;
        bool answers;
        bool fails;
    };
    const Case cases[] = {
        {"fail", CallScript::Fail(1), true, true},
        {"late", CallScript::Late(2), true, false},
        {"never", CallScript::Never(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        Script().Set("consent", "update", c.script);
        bool done = false;
        std::optional<FormError> error;
        ConsentInformation::Instance().Update({}, [&](const std::optional<FormError>& e) {
            done = true;
            error = e;
        });
        EXPECT_FALSE(done);
        // SecondsUntil gives no value once its limit of 15 s passes. The late answer after 2 s
        // yields one, the script that never answers does not, and its error stays empty as well.
        EXPECT_EQ(SecondsUntil([&] { return done; }, 15).has_value(), c.answers);
        EXPECT_EQ(error.has_value(), c.fails);
    }
}

}  // namespace
}  // namespace engine::services::testing
