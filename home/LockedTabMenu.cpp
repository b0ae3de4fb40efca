/*
 * Switches a tab's screen between its locked and empty states and writes the unlock wave into the
 * text.
 */
#include "home/LockedTabMenu.h"

#include <string>

#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"

void LockedTabMenu::ShowMenu(bool isUnlocked, int unlockAt) {
    if (lockedState) lockedState->SetActive(!isUnlocked);
    if (emptyState) emptyState->SetActive(isUnlocked);
    if (unlockText) unlockText->SetWordID(WordIDs::UnlockAtWaveID, {std::to_string(unlockAt)});
}
