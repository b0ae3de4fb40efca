/*
 * Shows either the challenge tiles or the locked panel, as the caller of ShowMenu decides. Each
 * time the menu is enabled it also sets the back button for the current scene and marks the
 * challenge dot as seen.
 */
#include "gameplay/challenge/ChallengesMenu.h"

#include <string>

#include "core/EventHandler.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/sound/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

void ChallengesMenu::Start() {
    engine::Ref<ChallengesMenu> self(this);
    OnButtonPressed(backBtn.get(), [self] {
        if (self) self->BackBtn();
    });
}

void ChallengesMenu::OnEnable() {
    if (backBtn) backBtn->gameObject()->SetActive(GameManager::SceneIndex() != GameScene::Home);
    // The flag is cleared before the event goes out, so listeners that read it find the new value.
    GameData::set_ChallengeDot(false);
    EventHandler::InvokeUpdateDot();
}

void ChallengesMenu::ShowMenu(bool isUnlock, int unlockAt) {
    if (content1) content1->SetActive(isUnlock);
    if (content2) content2->SetActive(!isUnlock);
    if (unlockText) unlockText->SetWordID(WordIDs::UnlockAtWaveID, {std::to_string(unlockAt)});
}

void ChallengesMenu::BackBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}

void ChallengesMenu::PlaySound() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(AudioType::ChallengeItem, 1);
}
