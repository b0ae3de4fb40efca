/*
 * Simulates an in-app update driven by the "update" script. StartUpdate returns a request object
 * at once, and queued callbacks then move it through a stepped download to its final status. A
 * flexible update stops at Downloaded and needs CompleteUpdate to install it, while an immediate
 * one installs by itself. The manager keeps its own install status, byte count and installed flag
 * beside the request, and CurrentInfo builds its reports from these.
 */
#include "platform/services/update/AppUpdateManager.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

constexpr const char* kService = "update";
constexpr double kUsualDelay = 0.3;
constexpr int kDownloadSteps = 10;

ServiceError UpdateError(AppUpdateErrorCode code) {
    return {ServiceDomain::Update, static_cast<int>(code), AppUpdateErrorCodeName(code)};
}

// A scripted failure without a code of its own is an unknown error, never NoError.
AppUpdateErrorCode FailureCode(const CallScript& call) {
    return call.code > 0 ? static_cast<AppUpdateErrorCode>(call.code) : AppUpdateErrorCode::ErrorUnknown;
}

}  // namespace

// The enum value is the index into the table, so the names must stay in the enum's order. A
// negative value turns into a huge size_t and falls back to "Unknown" too.
const char* UpdateAvailabilityName(UpdateAvailability value) {
    static constexpr std::array kNames = {"Unknown", "UpdateNotAvailable", "UpdateAvailable",
                                          "DeveloperTriggeredUpdateInProgress"};
    const auto i = static_cast<size_t>(value);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

const char* AppUpdateStatusName(AppUpdateStatus value) {
    static constexpr std::array kNames = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                          "Installing", "Installed", "Failed",      "Canceled"};
    const auto i = static_cast<size_t>(value);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// Scripted codes are cast to the enum without a range check, so this bound matters: 7 gives
// "ErrorNetwork", 8 and above give "ErrorUnknown".
const char* AppUpdateErrorCodeName(AppUpdateErrorCode value) {
    static constexpr std::array kNames = {"NoError",           "ErrorUnknown",          "ErrorApiNotAvailable",
                                          "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed", "ErrorDownloadNotPresent",
                                          "ErrorUpdateInProgress", "ErrorNetwork"};
    const auto i = static_cast<size_t>(value);
    return i < kNames.size() ? kNames[i] : "ErrorUnknown";
}

AppUpdateManager& AppUpdateManager::Instance() { return Services::Get().Ensure<AppUpdateManager>(); }

AppUpdateInfo AppUpdateManager::CurrentInfo() const {
    const std::string availability = Services::Get().Script().ValueAs<std::string>(kService, "availability", "none");
    AppUpdateInfo info;
    info.installStatus = installStatus_;
    info.bytesDownloaded = bytesDownloaded_;
    // Once an update is installed the offer ends, whatever the script says.
    const bool offered = !installed_ && availability != "none";
    info.availability = offered ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    if (offered) {
        info.availableVersionCode = 33;
        info.totalBytesToDownload = kUpdateBytes;
        // Each name rules out the other type: "flexible" forbids immediate and "immediate" forbids
        // flexible. Any other value except "none" allows both.
        info.flexibleAllowed = availability != "immediate";
        info.immediateAllowed = availability != "flexible";
    }
    return info;
}

Task<AppUpdateInfo> AppUpdateManager::GetAppUpdateInfo() {
    Log::Info("[PlayUpdate] update info requested");
    TaskSource<AppUpdateInfo> source;
    // Reachability is taken at the time of the request, but CurrentInfo runs with the answer and
    // so reports the progress made by then.
    const bool reachable = Reachability::IsReachable();
    const CallScript call = Services::Get().Script().Next(kService, "info");
    delivery_.Answer(call, kUsualDelay, [this, source, call, reachable] {
        if (!reachable) return void(source.SetError(UpdateError(AppUpdateErrorCode::ErrorNetwork)));
        if (!call.Succeeds()) return void(source.SetError(UpdateError(FailureCode(call))));
        source.SetResult(CurrentInfo());
    });
    return source.GetTask();
}

// Ends a request by writing the same status to it and to the manager. It does not touch the error,
// so a failing caller must set error_ first.
void AppUpdateManager::Settle(const std::shared_ptr<AppUpdateRequest>& request, AppUpdateStatus status) {
    request->status_ = status;
    request->done_ = true;
    installStatus_ = status;
    Log::Infof("[PlayUpdate] update {}", AppUpdateStatusName(status));
}

// The caller gets a read-only view that the callbacks keep updating. They share ownership, so the
// request survives even if the caller drops it.
std::shared_ptr<const AppUpdateRequest> AppUpdateManager::StartUpdate(const AppUpdateInfo& info, AppUpdateType type) {
    auto request = std::make_shared<AppUpdateRequest>();
    Log::Infof("[PlayUpdate] {} update requested", type == AppUpdateType::Immediate ? "immediate" : "flexible");
    auto& script = Services::Get().Script();
    const CallScript call = script.Next(kService, "start");
    const CallScript install = script.Next(kService, "install");
    const double seconds = install.Field<double>("seconds", 3.0);
    const AppUpdateInfo current = CurrentInfo();
    // Whether the type is allowed comes from the manager's own state now, not from the info passed
    // in; that info is used only for its availability.
    const bool allowed = type == AppUpdateType::Immediate ? current.immediateAllowed : current.flexibleAllowed;
    delivery_.Answer(call, kUsualDelay, [this, request, call, install, seconds, allowed, type, info] {
        auto error = AppUpdateErrorCode::NoError;
        // The first failing check decides the error: no update offered, then a type that is not
        // allowed, then the scripted failure.
        if (info.availability != UpdateAvailability::UpdateAvailable) error = AppUpdateErrorCode::ErrorUpdateUnavailable;
        else if (!allowed) error = AppUpdateErrorCode::ErrorUpdateNotAllowed;
        else if (!call.Succeeds()) error = FailureCode(call);
        if (error != AppUpdateErrorCode::NoError) {
            request->error_ = error;
            return Settle(request, AppUpdateStatus::Failed);
        }
        // A cancellation is an outcome of a successful call, so error_ is left alone.
        if (call.Field<std::string>("status", "") == "Canceled") return Settle(request, AppUpdateStatus::Canceled);
        request->status_ = AppUpdateStatus::Downloading;
        installStatus_ = AppUpdateStatus::Downloading;
        // The default 3 seconds over 10 steps gives 0.3 seconds a step; negative times become 0. A
        // scripted install failure is passed along and takes effect partway through the download.
        Download(request, type, 1, kDownloadSteps, std::max(0.0, seconds) / kDownloadSteps, !install.Succeeds());
    });
    return request;
}

// Each call schedules a single step, and the callback schedules the next, so only one step of a
// request is waiting at a time.
void AppUpdateManager::Download(const std::shared_ptr<AppUpdateRequest>& request, AppUpdateType type, int step, int steps,
                                double stepTime, bool fails) {
    delivery_.After(stepTime, [this, request, type, step, steps, stepTime, fails] {
        // With 10 steps the failure comes at step 6, leaving the progress at 0.5 and the byte
        // count at half.
        if (fails && step > steps / 2) {
            request->error_ = AppUpdateErrorCode::ErrorUnknown;
            return Settle(request, AppUpdateStatus::Failed);
        }
        request->progress_ = static_cast<float>(step) / static_cast<float>(steps);
        // Multiplying first matters in integer arithmetic: step / steps alone would be 0 until the
        // last step.
        bytesDownloaded_ = kUpdateBytes * step / steps;
        if (step < steps) return Download(request, type, step + 1, steps, stepTime, fails);
        // The download is complete but installed_ stays false, so the update is still on offer
        // until CompleteUpdate succeeds.
        if (type == AppUpdateType::Flexible) return Settle(request, AppUpdateStatus::Downloaded);
        // An immediate update installs straight away; the store's own screen would restart the game.
        installed_ = true;
        Settle(request, AppUpdateStatus::Installed);
    });
}

Task<> AppUpdateManager::CompleteUpdate() {
    Log::Info("[PlayUpdate] complete requested");
    TaskSource<> source;
    const CallScript call = Services::Get().Script().Next(kService, "complete");
    delivery_.Answer(call, kUsualDelay, [this, source, call] {
        // Checked when the answer arrives, so a download that finishes during the delay is
        // accepted. It also comes before the scripted failure and hides it when nothing has been
        // downloaded.
        if (installStatus_ != AppUpdateStatus::Downloaded) {
            return void(source.SetError(UpdateError(AppUpdateErrorCode::ErrorDownloadNotPresent)));
        }
        // A failure here leaves the status at Downloaded, so CompleteUpdate can be called again.
        if (!call.Succeeds()) return void(source.SetError(UpdateError(FailureCode(call))));
        installed_ = true;
        installStatus_ = AppUpdateStatus::Installed;
        Log::Info("[PlayUpdate] update installed; a real device would restart the game now");
        source.SetResult(Unit{});
    });
    return source.GetTask();
}

}  // namespace engine::services
