/*
 * Carries a store update from the check at launch to the install, using two dialogs: one offers
 * the update, the other says it is downloaded. LaunchCheck picks the dialog and sets
 * _isUpdateAvailable, without which CheckIfUpdateDownloaded does nothing. HandleUpdateFlow starts
 * an immediate or a flexible update; the flexible one is polled until it is downloaded, and
 * CompleteFlexibleUpdate then installs it. The work runs in coroutines that query the store again
 * at each stage, while flowRunning_ and completing_ keep a second tap from starting the same work
 * twice.
 */
#include "services/update/InAppUpdateManager.h"

#include <memory>

#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/ServiceWait.h"
#include "services/update/InAppUpdateMenu.h"

using engine::services::AppUpdateErrorCode;
using engine::services::AppUpdateErrorCodeName;
using engine::services::AppUpdateInfo;
using engine::services::AppUpdateManager;
using engine::services::AppUpdateRequest;
using engine::services::AppUpdateStatus;
using engine::services::AppUpdateStatusName;
using engine::services::AppUpdateType;
using engine::services::Task;
using engine::services::UpdateAvailability;

namespace {

const char* ErrorName(const engine::services::ServiceError& error, bool answered) {
    // The wait can end with the task still open; its error code then means nothing, so a fixed
    // word is logged.
    if (!answered) return "NoAnswer";
    return AppUpdateErrorCodeName(static_cast<AppUpdateErrorCode>(error.code));
}

}  // namespace

bool InAppUpdateManager::IsImmediate() {
    GameManager* manager = GameManager::FindInstance();
    // A missing manager or remote config gives false, which selects the flexible update.
    return manager && manager->rcScriptable && manager->rcScriptable->isImmediateInAppUpdate;
}

void InAppUpdateManager::OpenDialog(MenuType type) {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(type);
}

void InAppUpdateManager::CloseFirstDialog() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // Only the first dialog is closed; whatever the player opened over it stays.
    if (popups && popups->Type() == MenuType::InAppUpdate) popups->CloseMenu(true);
}

void InAppUpdateManager::AllowClosingFirstDialog() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    // The cast gives null when the menu is absent or of another type, and then nothing happens.
    // The flow calls this where it stops early, so the player can leave the first dialog.
    if (auto* dialog = dynamic_cast<InAppUpdateMenu*>(popups->GetMenu(MenuType::InAppUpdate))) dialog->AllowClose();
}

void InAppUpdateManager::CheckForUpdateAtLaunch() { StartCoroutine(LaunchCheck()); }

engine::Routine InAppUpdateManager::LaunchCheck() {
    auto info = AppUpdateManager::Instance().GetAppUpdateInfo();
    co_await service_wait::UntilDone(info);
    if (!info.IsCompletedSuccessfully()) {
        engine::Log::Warning(std::string("[Update] Failed to check update: ") + ErrorName(info.Error(), info.IsCompleted()));
        co_return;
    }
    _appUpdateInfoResult = info.Result();
    // Downloaded is tested before availability, so an update fetched in an earlier session goes
    // straight to the second dialog even if the store also lists it as available.
    if (info.Result().installStatus == AppUpdateStatus::Downloaded) {
        _isUpdateAvailable = true;
        engine::Log::Info("[Update] Already downloaded. Showing second dialog.");
        OpenDialog(MenuType::UpdateDownloaded);
    } else if (info.Result().availability == UpdateAvailability::UpdateAvailable) {
        engine::Log::Info("[Update] Update available. Showing first dialog.");
        _isUpdateAvailable = true;
        OpenDialog(MenuType::InAppUpdate);
    } else {
        engine::Log::Info("[Update] No update required.");
    }
}

void InAppUpdateManager::CheckIfUpdateDownloaded() {
    // The store is asked again only if the launch check found an update, so a failed or empty
    // launch check makes this a no-op.
    if (_isUpdateAvailable) StartCoroutine(DownloadedCheck());
}

engine::Routine InAppUpdateManager::DownloadedCheck() {
    auto info = AppUpdateManager::Instance().GetAppUpdateInfo();
    co_await service_wait::UntilDone(info);
    if (!info.IsCompletedSuccessfully()) {
        engine::Log::Warning(std::string("[Update] Failed to check downloaded status: ") +
                           ErrorName(info.Error(), info.IsCompleted()));
        co_return;
    }
    const AppUpdateStatus status = info.Result().installStatus;
    if (status == AppUpdateStatus::Downloaded) {
        engine::Log::Info("[Update] Flexible update already downloaded. Showing second dialog.");
        OpenDialog(MenuType::UpdateDownloaded);
    } else {
        engine::Log::Info(std::string("[Update] No downloaded update found. Status: ") + AppUpdateStatusName(status));
    }
}

void InAppUpdateManager::HandleUpdateFlow() {
    if (flowRunning_) {
        engine::Log::Info("[Update] An update flow is already running.");
        return;
    }
    StartCoroutine(RunUpdateFlow());
}

engine::Routine InAppUpdateManager::RunUpdateFlow() {
    flowRunning_ = true;
    // The steps have many early exits; awaiting them from this wrapper means each one comes back
    // here and clears the flag. Polling is part of the steps, so a new flow is also refused while
    // the download runs.
    co_await UpdateFlowSteps();
    flowRunning_ = false;
}

engine::Routine InAppUpdateManager::UpdateFlowSteps() {
    // The launch answer may be old by the time the player taps, so the update is started from a
    // new one.
    auto info = AppUpdateManager::Instance().GetAppUpdateInfo();
    co_await service_wait::UntilDone(info);
    if (!info.IsCompletedSuccessfully()) {
        engine::Log::Warning(std::string("[Update] Failed to get update info: ") + ErrorName(info.Error(), info.IsCompleted()));
        AllowClosingFirstDialog();
        co_return;
    }
    if (info.Result().availability != UpdateAvailability::UpdateAvailable) {
        engine::Log::Warning("[Update] Update not available anymore.");
        AllowClosingFirstDialog();
        co_return;
    }
    _appUpdateInfoResult = info.Result();
    // Read once and kept, so the type sent to the store and the branch taken below agree even if
    // the config changes during the wait.
    const bool immediate = IsImmediate();
    std::shared_ptr<const AppUpdateRequest> request =
        AppUpdateManager::Instance().StartUpdate(info.Result(), immediate ? AppUpdateType::Immediate : AppUpdateType::Flexible);
    // Both lambdas hold the request by shared pointer and read it live, so every call sees its
    // current state. An error code counts as failure even when the status is neither Canceled nor
    // Failed.
    auto failed = [request] {
        return request->Status() == AppUpdateStatus::Canceled || request->Status() == AppUpdateStatus::Failed ||
               request->Error() != AppUpdateErrorCode::NoError;
    };
    auto logFailure = [request] {
        engine::Log::Warning(std::string("[Update] Canceled or Failed: ") + AppUpdateStatusName(request->Status()) + ", " +
                           AppUpdateErrorCodeName(request->Error()));
    };
    if (immediate) {
        // The store's own screen takes over once the request is accepted; a refusal is reported.
        co_await service_wait::UntilAnswered([request] { return request->IsDone() || request->Status() != AppUpdateStatus::Pending; });
        // The order of the tests matters: failure comes first, then a status still Pending means
        // the wait ran out, and whatever is left means the store took the request.
        if (failed()) {
            logFailure();
            AllowClosingFirstDialog();
        } else if (request->Status() == AppUpdateStatus::Pending) {
            engine::Log::Warning("[Update] The immediate update did not start in time.");
            AllowClosingFirstDialog();
        } else {
            engine::Log::Info("[Update] Immediate update started.");
        }
        co_return;
    }
    engine::Log::Info("[Update] Flexible update started.");
    // The time limit applies only while the request is Pending; once the store has taken it up,
    // the loop waits as long as it needs.
    const double startedAt = engine::Time::unscaledTimeAsDouble();
    while (!request->IsDone()) {
        if (failed()) {
            logFailure();
            co_return;
        }
        // A request the store never takes up would hold the flow (and the next tap) forever.
        if (request->Status() == AppUpdateStatus::Pending &&
            engine::Time::unscaledTimeAsDouble() - startedAt > service_wait::kAnswerTimeout) {
            engine::Log::Warning("[Update] The flexible update did not start in time.");
            co_return;
        }
        co_await engine::NextFrame();
    }
    // A cancelled request leaves the first dialog open. Polling follows in either case and ends by
    // itself when the store reports Canceled or Failed.
    if (request->Status() != AppUpdateStatus::Canceled) CloseFirstDialog();
    co_await PollDownload();
}

engine::Routine InAppUpdateManager::PollDownload() {
    // The counter adds up the pauses between polls, not the time spent waiting for answers. The
    // first poll comes at once with 0; with a pause of 2 seconds the next would see 2, then 4. The
    // pause is cut to a whole number, so it must be at least 1 for the counter to grow.
    for (int counter = 0;; counter += static_cast<int>(kPollSeconds)) {
        auto info = AppUpdateManager::Instance().GetAppUpdateInfo();
        co_await service_wait::UntilDone(info);
        // One failed query ends the polling and with it the flow; CheckIfUpdateDownloaded can
        // still find the finished download later.
        if (!info.IsCompletedSuccessfully()) {
            engine::Log::Warning(std::string("[Update] Failed to poll update status: ") +
                               ErrorName(info.Error(), info.IsCompleted()));
            co_return;
        }
        const AppUpdateStatus status = info.Result().installStatus;
        engine::Log::Info(std::string("[Update] Polling status: ") + AppUpdateStatusName(status));
        if (status == AppUpdateStatus::Downloaded) {
            engine::Log::Info("[Update] Downloaded! Showing second dialog.");
            OpenDialog(MenuType::UpdateDownloaded);
            co_return;
        }
        if (status == AppUpdateStatus::Failed || status == AppUpdateStatus::Canceled) co_return;
        // Unknown is accepted until the counter reaches the limit, then the polling gives up.
        // Other unfinished states have no limit, so a slow download is followed to its end.
        if (status == AppUpdateStatus::Unknown && counter >= kUnknownPollLimit) co_return;
        co_await engine::Seconds(kPollSeconds);
    }
}

void InAppUpdateManager::CompleteFlexibleUpdate() {
    if (completing_) return;
    StartCoroutine(RunComplete());
}

engine::Routine InAppUpdateManager::RunComplete() {
    completing_ = true;
    auto complete = AppUpdateManager::Instance().CompleteUpdate();
    co_await service_wait::UntilDone(complete);
    // Cleared on success, failure and no answer alike, so an install that did not go through can
    // be tried again.
    completing_ = false;
    if (complete.IsCompletedSuccessfully()) engine::Log::Info("[Update] App will now restart.");
    else engine::Log::Warning(std::string("[Update] Complete update failed: ") + ErrorName(complete.Error(), complete.IsCompleted()));
}
