/*
 * Runs one catalogue tile from setup to unlock. SetupItem copies the game and its entry in the
 * unlock table, and UpdateUi weighs the saved unlock, that entry and the wave reached to choose
 * between the play button and a way to unlock. Presses come back through the handlers wired in
 * Start: play raises the event for the screen, an ad is requested from the parent menu, and apples
 * are spent here.
 */
#include "CrossPromotion/MoreGameItemNew.h"

#include <algorithm>

#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGameEvent.h"
#include "CrossPromotion/MoreGamesMenu.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

void Show(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void MoreGameItemNew::Start() {
    engine::Ref<MoreGameItemNew> self(this);
    // One helper serves the four buttons by taking the handler as a member pointer. The callback
    // tests its Ref first, so a press that outlives the tile does nothing.
    auto wire = [self](engine::Button* button, void (MoreGameItemNew::*action)()) {
        if (!button) return;
        Utils::OnButtonPressed(button, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(playBtn.get(), &MoreGameItemNew::OnPlay);
    wire(watchAdBtn.get(), &MoreGameItemNew::OnWatchAd);
    wire(appleBtn.get(), &MoreGameItemNew::OnApple);
    wire(waveBtn.get(), &MoreGameItemNew::OnWave);
}

// The wave or a saved unlock may have changed while the tile was off. Before the first SetupItem
// there is no item and nothing happens.
void MoreGameItemNew::OnEnable() { UpdateUi(); }

// Puts the logo back to opaque white, so a fade cut short does not leave it half transparent.
void MoreGameItemNew::OnDisable() {
    if (logoImage) logoImage->set_color(engine::Color::white());
}

void MoreGameItemNew::SetupItem(const GameItem& item) {
    // UpdateUi turns on the button that applies to the new game; one left from the previous game
    // would otherwise stay on a reused tile.
    for (engine::Button* b : {playBtn.get(), watchAdBtn.get(), appleBtn.get(), waveBtn.get()}) Show(b, false);
    _item = item;
    // Cleared first, or a game without a table entry would inherit the previous game's lock. With
    // duplicate entries the first one counts.
    _gameLock.reset();
    if (GameManager* manager = GameManager::FindInstance()) {
        const auto& locks = manager->gameUnlocks;
        auto it = std::find_if(locks.begin(), locks.end(), [&](const GameUnlock& l) { return l.gameId == item.gameId; });
        if (it != locks.end()) _gameLock = *it;
    }
    if (item.gameId.empty()) engine::Log::Warningf("[MoreGames] {} has no game id and cannot be unlocked", item.gameName);
    UpdateUi();
    if (nameTxt) nameTxt->set_text(item.gameName);
    LoadLogo();
}

void MoreGameItemNew::LoadLogo() {
    if (!logoImage || !_item) return;
    // A reused tile must not receive the logo still loading for its previous game.
    if (_logoRequest) _logoRequest->Abandon();
    Glide* request = Glide::ForDisplay(_item->logoUrl, kCacheFolder, "", loading);
    // Kept so that the next SetupItem can abandon this request if it is still running.
    _logoRequest = engine::Ref<Glide>(request);
    request->SetFadeTime(kLogoFade)->Into(logoImage.get())->start();
}

void MoreGameItemNew::UpdateUi() {
    _isUnlocked = false;
    if (!_item) return;
    const std::string& id = _item->gameId;
    if (id.empty()) {
        // An unlock stored under an empty id would open every game without one.
        UpdatePlayBtn();
        return;
    }
    // A saved unlock comes before the table, so a later change of the entry does not lock the game
    // again.
    if (GameData::IsBool(UnlockKey(id))) {
        _isUnlocked = true;
    } else if (!_gameLock || _gameLock->gameId.empty()) {
        // A game the table does not list is offered for an ad.
        Show(watchAdBtn.get(), true);
    } else {
        switch (_gameLock->unlockWith) {
            case UnlockWith::Free:
                // Not saved, so the game is free only as long as the table says so.
                _isUnlocked = true;
                break;
            case UnlockWith::Wave:
                Show(waveBtn.get(), true);
                if (waveText) waveText->SetWordID(WordIDs::WaveID, {std::to_string(_gameLock->count)});
                // With a count of 10, wave 9 leaves the button showing 10, while wave 10 hides it
                // again, saves the unlock and lets the play button appear.
                if (GameData::Wave() >= _gameLock->count) {
                    Show(waveBtn.get(), false);
                    GameData::SetBool(UnlockKey(id), true);
                    _isUnlocked = true;
                }
                break;
            case UnlockWith::Apple:
                Show(appleBtn.get(), true);
                if (appleText) appleText->set_text(std::to_string(_gameLock->count));
                break;
            default:
                break;
        }
    }
    UpdatePlayBtn();
}

void MoreGameItemNew::UpdatePlayBtn() {
    Show(playBtn.get(), _isUnlocked);
    if (lockObj) lockObj->SetActive(!_isUnlocked);
}

void MoreGameItemNew::Unlocked(engine::Button* usedButton) {
    _isUnlocked = true;
    Show(usedButton, false);
    UpdatePlayBtn();
}

void MoreGameItemNew::OnPlay() {
    if (_item && _isUnlocked) MoreGameEvent::InvokeOnItemClick(*_item);
}

void MoreGameItemNew::OnWatchAd() {
    if (!_item || _item->gameId.empty()) return;
    if (auto* menu = GetComponentInParent<MoreGamesMenu>()) menu->RequestAdUnlock(_item->gameId);
}

void MoreGameItemNew::OnApple() {
    if (!_gameLock || !_item || _item->gameId.empty()) return;
    const int price = _gameLock->count;
    // At a price of 50, a player with 49 apples gets the shop and spends nothing; with exactly 50
    // the purchase goes through and leaves 0.
    if (GameManager::Apple() < price) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - price);
    GameData::SetBool(UnlockKey(_item->gameId), true);
    Unlocked(appleBtn.get());
}

void MoreGameItemNew::OnWave() {
    // The wave button unlocks nothing itself; it tells the player which wave is needed, and
    // UpdateUi grants the unlock.
    if (!_gameLock) return;
    if (Toast* toast = Toast::Instance()) toast->ShowMessage(WordIDs::UnlockAtWaveID, {std::to_string(_gameLock->count)});
}
