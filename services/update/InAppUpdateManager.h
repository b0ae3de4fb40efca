#pragma once
// Offers a newer store version from inside the game: at launch it asks the store whether an
// update is available (first dialog, InAppUpdate) or already downloaded (second dialog,
// UpdateDownloaded); the first dialog starts an immediate or flexible update (remote switch),
// the second completes a downloaded flexible update. All log lines begin with "[Update] ".
#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "core/menu/MenuType.h"
#include "platform/engine/Routine.h"
#include "platform/services/update/AppUpdateManager.h"

class InAppUpdateManager : public Singleton<InAppUpdateManager> {
public:
    static constexpr float kPollSeconds = 5;
    static constexpr int kUnknownPollLimit = 15;

    void CheckForUpdateAtLaunch();
    void CheckIfUpdateDownloaded();
    // The upgrade buttons; a tap while its flow runs starts nothing new.
    void HandleUpdateFlow();
    void CompleteFlexibleUpdate();

    bool isUpdateAvailable() const { return _isUpdateAvailable; }
    bool flowRunning() const { return flowRunning_; }

private:
    engine::Routine LaunchCheck();
    engine::Routine DownloadedCheck();
    engine::Routine RunUpdateFlow();
    engine::Routine UpdateFlowSteps();
    engine::Routine PollDownload();
    engine::Routine RunComplete();
    static bool IsImmediate();
    static void OpenDialog(MenuType type);
    static void CloseFirstDialog();
    static void AllowClosingFirstDialog();

    std::optional<engine::services::AppUpdateInfo> _appUpdateInfoResult;
    bool _isUpdateAvailable = false;
    bool flowRunning_ = false;
    bool completing_ = false;
};
