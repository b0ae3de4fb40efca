/*
 * Shows one challenge as open or locked and starts it on a press. OnEnable redraws the tile from
 * the stored wave and level, so a level raised in the mode shows when the list is opened again.
 * Both buttons lead to OnClick, which maps the type to a number from 1 to 4; Begin then logs the
 * start and LoadScene closes the popups and loads the mode.
 */
#include "gameplay/challenge/ChallengeItem.h"

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/ChallengeNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

int ChallengeItem::Level(int challenge) {
    return GameData::GetInt(ChallengeGamePlayManager::LevelKey(challenge), 1);
}

void ChallengeItem::Start() {
    // The button callbacks may outlive the tile, so they hold a Ref and do nothing once it is
    // gone.
    engine::Ref<ChallengeItem> self(this);
    auto press = [self] {
        if (self) self->OnClick();
    };
    Utils::OnButtonPressed(button.get(), press);
    Utils::OnButtonPressed(playBtn.get(), press);
}

// The comparison is strict: with unlockCount 10, wave 10 is still locked and wave 11 opens the
// tile.
bool ChallengeItem::IsOpen() const { return GameData::Wave() > unlockCount; }

void ChallengeItem::UpdateUi() {
    const bool open = IsOpen();
    if (playTxt) playTxt->SetActive(open);
    if (lockImage) lockImage->SetActive(!open);
    if (!challengeTxt) return;
    if (open) {
        challengeTxt->SetWordID(WordIDs::ChallengeWithNumID, {std::to_string(Level(ChallengeNumber(challengeType)))});
    } else {
        challengeTxt->SetWordID(WordIDs::UnlockAtWaveID, {std::to_string(unlockCount)});
    }
}

void ChallengeItem::OnClick() {
    // Checked again on the press, since the buttons stay pressable on a locked tile and only the
    // images change.
    if (!IsOpen()) {
        if (Toast* toast = Toast::Instance()) toast->ShowMessage(WordIDs::UnlockAtWaveID, {std::to_string(unlockCount)});
        return;
    }
    switch (challengeType) {
        case ChallengeType::Ch_Desert_Storm: Challenge1(); return;
        case ChallengeType::Ch_Freezy_Winter: Challenge2(); return;
        case ChallengeType::Ch_Dense_Forest: Challenge3(); return;
        case ChallengeType::Ch_Summer_Beach: Challenge4(); return;
    }
}

void ChallengeItem::Challenge1() { Begin(1); }
void ChallengeItem::Challenge2() { Begin(2); }
void ChallengeItem::Challenge3() { Begin(3); }
void ChallengeItem::Challenge4() { Begin(4); }

void ChallengeItem::Begin(int challenge) {
    // Counts one more start of that challenge.
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->ChallengeEvent(challenge_names::Event(challenge), true);
    LoadScene(challenge);
}

void ChallengeItem::LoadScene(int challenge) {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    if (GameManager* manager = GameManager::Instance()) manager->LoadChallenge(challenge);
}
