#pragma once
// In-app updates, shaped like the store's update API: ask for the update info, start a
// flexible or immediate update (a request object polled each frame), complete a downloaded
// flexible update. The stand-in cannot restart the game: completing logs, reports success
// and the update counts as installed for the rest of the session.
//
// Script "update": {"availability": "none"|"available"|"flexible"|"immediate" (default
// "none"), "info", "start" (a failure's code is the error code; "status": "Canceled" answers
// a canceled request), "install" ({"outcome": "fail"} ends the download as Failed;
// "seconds": download time, default 3), "complete"}.
#include <cstdint>
#include <memory>

#include "platform/services/Delivery.h"
#include "platform/services/Task.h"

namespace engine::services {

enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, DeveloperTriggeredUpdateInProgress = 3 };
enum class AppUpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateErrorCode {
    NoError = 0,
    ErrorUnknown = 1,
    ErrorApiNotAvailable = 2,
    ErrorUpdateUnavailable = 3,
    ErrorUpdateNotAllowed = 4,
    ErrorDownloadNotPresent = 5,
    ErrorUpdateInProgress = 6,
    ErrorNetwork = 7,
};
enum class AppUpdateType { Flexible, Immediate };

const char* UpdateAvailabilityName(UpdateAvailability value);
const char* AppUpdateStatusName(AppUpdateStatus value);
const char* AppUpdateErrorCodeName(AppUpdateErrorCode value);

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
    AppUpdateStatus installStatus = AppUpdateStatus::Unknown;
    int availableVersionCode = 0;
    bool flexibleAllowed = false;
    bool immediateAllowed = false;
    int64_t bytesDownloaded = 0;
    int64_t totalBytesToDownload = 0;
};

// A started update; the stand-in moves it on over time.
class AppUpdateRequest {
public:
    bool IsDone() const { return done_; }
    AppUpdateStatus Status() const { return status_; }
    AppUpdateErrorCode Error() const { return error_; }
    float DownloadProgress() const { return progress_; }  // 0..1

private:
    friend class AppUpdateManager;
    bool done_ = false;
    AppUpdateStatus status_ = AppUpdateStatus::Pending;
    AppUpdateErrorCode error_ = AppUpdateErrorCode::NoError;
    float progress_ = 0;
};

class AppUpdateManager {
public:
    static constexpr int64_t kUpdateBytes = 24'000'000;

    static AppUpdateManager& Instance();

    // Faulted tasks carry an AppUpdateErrorCode as their error code.
    Task<AppUpdateInfo> GetAppUpdateInfo();
    std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateType type);
    Task<> CompleteUpdate();

private:
    AppUpdateInfo CurrentInfo() const;
    void Download(const std::shared_ptr<AppUpdateRequest>& request, AppUpdateType type, int step, int steps, double stepTime,
                  bool fails);
    void Settle(const std::shared_ptr<AppUpdateRequest>& request, AppUpdateStatus status);

    Delivery delivery_;
    AppUpdateStatus installStatus_ = AppUpdateStatus::Unknown;
    int64_t bytesDownloaded_ = 0;
    bool installed_ = false;
};

}  // namespace engine::services
