/*
 * Sets up the popup layer and feeds level data to GameManager at launch. Awake registers the menus
 * without opening one; Start then hooks scene loads, runs the launch work of the managers that
 * exist and loads the board levels and wave difficulty. The banner space is worked out again on
 * enabling and on each UpdateCanvas event. The scene listener stays until destruction, while the
 * UpdateCanvas listener follows enabling and disabling.
 */
#include "core/menu/MenuControllerDdl.h"

#include "ads/AdsManager.h"

#include <exception>
#include <optional>
#include <string>

#include "core/GameConstants.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/JsonRead.h"
#include "core/remote/RcRecords.h"
#include "core/localization/WordIDs.h"
#include "gameplay/data/CircleData.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "services/notification/TimeBasedNotification.h"
#include "services/update/InAppUpdateManager.h"
#include "platform/engine/ui/Canvas.h"

void MenuControllerDdl::Awake() {
    if (!RegisterController()) return;
    RegisterAllMenus();
}

void MenuControllerDdl::Start() {
    engine::Ref<MenuControllerDdl> self(this);
    // The canvas outlives the scene whose camera it used, so each load points it at the current
    // main camera. The Ref lets the callback return early once this object is gone.
    sceneLoadedListener_ = engine::SceneManager::AddSceneLoaded([self](int) {
        if (!self) return;
        if (engine::Canvas* canvas = self->GetComponent<engine::Canvas>()) canvas->set_worldCamera(engine::Camera::main());
    });
    // Launch work, in this order; each manager may be absent (tests, a partial scene).
    if (TimeBasedNotification* notifications = TimeBasedNotification::Instance()) notifications->Init();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::FindInstance()) {
        analytics->SessionCount();
        analytics->CurrentDayOfUser();
    }
    if (InAppUpdateManager* updates = InAppUpdateManager::FindInstance()) updates->CheckForUpdateAtLaunch();
    LoadCircleLevels();
    LoadWaveDifficulty();
}

void MenuControllerDdl::OnEnable() {
    BannerAd();
    EventHandler::UpdateCanvas.Add(this, &MenuControllerDdl::BannerAd);
}

void MenuControllerDdl::OnDisable() { EventHandler::UpdateCanvas.Remove(this); }

void MenuControllerDdl::OnDestroy() {
    // The value is still 0 when the object is destroyed before Start ran, and then there is
    // nothing to remove.
    if (sceneLoadedListener_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedListener_);
    BaseMenuController::OnDestroy();
}

void MenuControllerDdl::ShowGiftImage(int value) {
    if (!giftImage) return;
    giftImage->SetActive(true);
    if (giftTxt) giftTxt->SetWordID(WordIDs::YouGotAppleID, {std::to_string(value)});
    if (giftPrefab) engine::Instantiate(giftPrefab, giftImage->transform()->parent());
    // A new gift restarts the wait: with gifts at 0 s and 1.5 s the display hides at 3.5 s, not at
    // 2 s.
    if (hideGift_) StopCoroutine(hideGift_);
    hideGift_ = StartCoroutine(HideGiftAfter(2.0f));
}

engine::Routine MenuControllerDdl::HideGiftAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // Cleared as soon as the wait ends, so the next gift does not try to stop a routine that is
    // past its wait.
    hideGift_ = {};
    if (giftImage) giftImage->SetActive(false);
}

void MenuControllerDdl::AppleSetActive(bool value) {
    if (appleBtn) appleBtn->SetActive(value);
}

void MenuControllerDdl::BannerAd() {
    if (!banner) return;
    engine::Vector2 size = banner->sizeDelta();
    size.y = kBannerHeight;
    banner->set_sizeDelta(size);
    const bool bannerHidden = AdsManager::BannerHidden();
    // Either flag alone hides the space; both must be false for it to show.
    banner->gameObject()->SetActive(!GameData::TemRemoveAd() && !bannerHidden);
}

// Prefers a file in the data folder to the shipped resource. A file that exists but cannot be read
// counts as absent, whereas one that reads but does not load leads to a second attempt with the
// shipped text.
void MenuControllerDdl::LoadCircleLevels() {
    const std::optional<std::string> shipped = engine::Resources::LoadText(kCircleLevelsResource);
    std::string text;
    const auto path = engine::DataFolder::File(kCircleLevelsFile);
    const bool fromFile = engine::Files::Exists(path) && engine::Files::ReadAllText(path, text);
    engine::Log::Info("[MenuControllerDdl] Board levels from " +
                      (fromFile ? path.string() : std::string("Resources/") + kCircleLevelsResource));
    if (!fromFile) text = shipped.value_or("");
    // A failure of the shipped text also ends here, since a retry would only load the same text
    // again.
    if (CircleData::LoadIntoGameManager(text) || !fromFile) return;
    engine::Log::Warning("[MenuControllerDdl] The board levels did not parse; the built-in ones are used.");
    CircleData::LoadIntoGameManager(shipped.value_or(""));
}

void MenuControllerDdl::LoadWaveDifficulty() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->rcScriptable) return;
    const std::string& text = manager->rcScriptable->waveDifficulty;
    if (text.empty()) return;
    try {
        // Parsing fills a fresh object that is handed over only on success, so a parse error
        // leaves the manager's earlier difficulty in place.
        auto parsed = std::make_shared<RcWaveDifficulty>();
        JsonRead::Document(text).get_to(*parsed);
        manager->waveDifficulty = std::move(parsed);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[MenuControllerDdl] Wave difficulty not read: ") + e.what());
    }
}
