#include "platform/services/update/AppUpdateManager.h"

#include <gtest/gtest.h>

#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class UpdateTest : public ServiceTest {
protected:
    AppUpdateInfo Info() {
        auto task = AppUpdateManager::Instance().GetAppUpdateInfo();
        EXPECT_FALSE(task.IsCompleted());
        SecondsUntil([&] { return task.IsCompleted(); });
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : AppUpdateInfo{};
    }
    // Polls the request each frame, as the update flow does; the statuses seen, in order.
    std::vector<AppUpdateStatus> Follow(const std::shared_ptr<const AppUpdateRequest>& request) {
        std::vector<AppUpdateStatus> seen{request->Status()};
        SecondsUntil([&] {
            if (seen.back() != request->Status()) seen.push_back(request->Status());
            return request->IsDone();
        });
        return seen;
    }
};

TEST_F(UpdateTest, AvailabilityComesFromTheScript) {
    struct Case {
        const char* availability;
        UpdateAvailability expected;
        bool flexible;
        bool immediate;
    };
    const Case cases[] = {
        {"none", UpdateAvailability::UpdateNotAvailable, false, false},
        {"available", UpdateAvailability::UpdateAvailable, true, true},
        {"flexible", UpdateAvailability::UpdateAvailable, true, false},
        {"immediate", UpdateAvailability::UpdateAvailable, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.availability);
        Services::Get().Reset();
        Script().SetValue("update", "availability", c.availability);
        const AppUpdateInfo info = Info();
        EXPECT_EQ(info.availability, c.expected);
        EXPECT_EQ(info.flexibleAllowed, c.flexible);
        EXPECT_EQ(info.immediateAllowed, c.immediate);
    }
}

TEST_F(UpdateTest, InfoFailureCarriesTheErrorCode) {
    Script().Set("update", "info", CallScript::Fail(static_cast<int>(AppUpdateErrorCode::ErrorApiNotAvailable)));
    auto task = AppUpdateManager::Instance().GetAppUpdateInfo();
    SecondsUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error().code, static_cast<int>(AppUpdateErrorCode::ErrorApiNotAvailable));
    EXPECT_STREQ(AppUpdateErrorCodeName(static_cast<AppUpdateErrorCode>(task.Error().code)), "ErrorApiNotAvailable");
}

TEST_F(UpdateTest, FlexibleUpdateDownloadsThenCompletes) {
    Script().SetValue("update", "availability", "flexible");
    auto& manager = AppUpdateManager::Instance();
    const auto request = manager.StartUpdate(Info(), AppUpdateType::Flexible);
    const auto seen = Follow(request);
    EXPECT_EQ(seen, (std::vector<AppUpdateStatus>{AppUpdateStatus::Pending, AppUpdateStatus::Downloading,
                                                  AppUpdateStatus::Downloaded}));
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(Info().installStatus, AppUpdateStatus::Downloaded);

    auto complete = manager.CompleteUpdate();
    SecondsUntil([&] { return complete.IsCompleted(); });
    EXPECT_TRUE(complete.IsCompletedSuccessfully());
    EXPECT_EQ(Info().availability, UpdateAvailability::UpdateNotAvailable);
}

TEST_F(UpdateTest, StartOutcomes) {
    struct Case {
        const char* name;
        const char* availability;
        AppUpdateType type;
        CallScript start;
        CallScript install;
        AppUpdateStatus final;
        AppUpdateErrorCode error;
    };
    const Case cases[] = {
        {"immediate installs", "immediate", AppUpdateType::Immediate, {}, {}, AppUpdateStatus::Installed,
         AppUpdateErrorCode::NoError},
        {"type not allowed", "immediate", AppUpdateType::Flexible, {}, {}, AppUpdateStatus::Failed,
         AppUpdateErrorCode::ErrorUpdateNotAllowed},
        {"no update", "none", AppUpdateType::Flexible, {}, {}, AppUpdateStatus::Failed,
         AppUpdateErrorCode::ErrorUpdateUnavailable},
        {"canceled", "flexible", AppUpdateType::Flexible, CallScript::Succeed().With("status", "Canceled"), {},
         AppUpdateStatus::Canceled, AppUpdateErrorCode::NoError},
        {"start fails", "flexible", AppUpdateType::Flexible, CallScript::Fail(0), {}, AppUpdateStatus::Failed,
         AppUpdateErrorCode::ErrorUnknown},
        {"download fails", "flexible", AppUpdateType::Flexible, {}, CallScript::Fail(0), AppUpdateStatus::Failed,
         AppUpdateErrorCode::ErrorUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        Script().SetValue("update", "availability", c.availability);
        Script().Set("update", "start", c.start);
        Script().Set("update", "install", c.install);
        const auto request = AppUpdateManager::Instance().StartUpdate(Info(), c.type);
        Follow(request);
        EXPECT_EQ(request->Status(), c.final);
        EXPECT_EQ(request->Error(), c.error);
    }
}

TEST_F(UpdateTest, CompletingWithoutADownloadFails) {
    auto complete = AppUpdateManager::Instance().CompleteUpdate();
    SecondsUntil([&] { return complete.IsCompleted(); });
    ASSERT_TRUE(complete.IsFaulted());
    EXPECT_EQ(complete.Error().code, static_cast<int>(AppUpdateErrorCode::ErrorDownloadNotPresent));
}

}  // namespace
}  // namespace engine::services::testing
