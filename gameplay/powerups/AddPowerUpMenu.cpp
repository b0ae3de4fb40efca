/*
 * Sells one unit of the power-up chosen in ShowMenu, either for apples at once or after a rewarded
 * ad. ShowMenu has to run first, since it fixes the type and price that both buttons work with.
 * Both payments end in AddPowerUp, which raises the stock, refreshes the run screen's buttons and
 * closes the popup. Ad requests carry a number, so a late result can be told from the current one.
 */
#include "gameplay/powerups/AddPowerUpMenu.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/LoadingPanel.h"
#include "core/utils/Utils.h"
#include "gameplay/powerups/PowerUpBtn.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void AddPowerUpMenu::Start() {
    engine::Ref<AddPowerUpMenu> self(this);
    OnButtonPressed(appleBtn.get(), [self] {
        if (self) self->AppleBtn();
    });
    OnButtonPressed(adBtn.get(), [self] {
        if (self) self->AdBtn();
    });
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
}

// Closed: a rewarded ad still on its way belongs to nobody.
void AddPowerUpMenu::OnDisable() { request_ = 0; }

void AddPowerUpMenu::ShowMenu(PowerUpType powerUpType, std::function<void()> callback) {
    _powerUpType = powerUpType;
    _callback = std::move(callback);
    request_ = 0;
    const int index = static_cast<int>(powerUpType);
    if (powerUpImage && index >= 0 && index < static_cast<int>(powerUpSprites.size()))
        powerUpImage->set_sprite(powerUpSprites[static_cast<size_t>(index)]);
    // A type without a price leaves the count from the previous showing in place.
    if (const int price = PowerUpBtn::Price(powerUpType); price > 0) _appleCount = price;
    if (appleText) appleText->set_text(std::to_string(_appleCount));
}

void AddPowerUpMenu::AppleBtn() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // An exact balance is enough: 100 apples at a price of 100 buy the unit and leave 0.
    if (GameManager::Apple() < _appleCount) {
        if (popups) popups->OpenMenu(MenuType::AppleShop);
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - _appleCount);
    AddPowerUp();
}

void AddPowerUpMenu::AdBtn() {
    if (!Utils::CheckInternet(true)) return;
    // Each request takes a fresh number and overwrites request_. If request 1 is still loading
    // when the player closes and asks again, request_ is 2, so the completion of 1 no longer
    // matches and grants nothing.
    const unsigned request = nextRequest_++;
    request_ = request;
    if (LoadingPanel* loading = LoadingPanel::Instance()) loading->StartLoading(true);
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads) return;
    engine::Ref<AddPowerUpMenu> self(this);
    ads->LoadAndShowRewardAd(
        AdTypeEnum::Rewarded,
        [] {
            if (LoadingPanel* loading = LoadingPanel::Instance()) loading->StopLoading(false);
        },
        [self, request] {
            if (!self || self->request_ != request || !self->IsShown()) return;
            self->AddPowerUp();
        });
}

void AddPowerUpMenu::AddPowerUp() {
    // Cleared before the grant, so the same ad completing twice adds one unit.
    request_ = 0;
    const int stock = PowerUpBtn::Stock(_powerUpType);
    // At INT32_MAX the stock stays put, because adding one would overflow.
    if (stock < INT32_MAX) PowerUpBtn::SetStock(_powerUpType, stock + 1);
    EventHandler::InvokeUpdatePowerUpBtn();
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}

void AddPowerUpMenu::CloseBtn() {
    request_ = 0;
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
