/*
 * Moves the highlight, sets the title and guards the manager's tab-changing flag with a counter.
 * BeginTabChange raises the flag and hands out a number; EndTabChange lowers it only for the
 * latest number, so an animation overtaken by a newer one cannot release the flag early. Numbers
 * start at 1, which leaves 0 free to mean none.
 */
#include "home/BottomNavBar.h"

#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace {

WordIDs TitleOf(BtnType btn) {
    switch (btn) {
        case BtnType::Home: return WordIDs::HomeID;
        case BtnType::DailyTask: return WordIDs::TaskID;
        case BtnType::Rank: return WordIDs::RankID;
        case BtnType::Shop: return WordIDs::ShopID;
        case BtnType::Challenge: return WordIDs::ChallengeID;
    }
    return WordIDs::HomeID;
}

}  // namespace

void BottomNavBar::Awake() {
    if (horizontalLayoutGroup) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(horizontalLayoutGroup.get());
}

void BottomNavBar::OnDisable() {
    if (selectedBg) engine::DOKill(selectedBg.get());
}

void BottomNavBar::OnSelectedBtn(BtnType btn) {
    if (text) text->SetWordID(TitleOf(btn));
}

void BottomNavBar::MoveBg(engine::RectTransform* target) {
    if (!selectedBg || !target) return;
    engine::Vector2 size = selectedBg->sizeDelta();
    if (widthItem) size.x = widthItem->rect().width + kHighlightExtraWidth;
    selectedBg->set_sizeDelta(size);
    engine::DOLocalMoveX(selectedBg.get(), target->localPosition().x, kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

int BottomNavBar::BeginTabChange() {
    if (GameManager* manager = GameManager::FindInstance()) manager->isTabChanging = true;
    return ++_tabChange;
}

void BottomNavBar::EndTabChange(int change) {
    // With changes 1 and 2 both begun, ending 1 stops here and the flag stays up until 2 ends.
    if (change != _tabChange) return;
    if (GameManager* manager = GameManager::FindInstance()) manager->isTabChanging = false;
}
