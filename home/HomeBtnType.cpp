/*
 * Finds a feature's gate in the live configuration and turns a gate and a wave into a button
 * state.
 */
#include "home/HomeBtnType.h"

#include "core/GameManager.h"

namespace home_gate {

std::optional<ItemUnlock> Record(HomeBtnType type) {
    const GameManager* manager = GameManager::FindInstance();
    if (!manager || !manager->rcScriptable) return std::nullopt;
    const RcScriptable& rc = *manager->rcScriptable;
    switch (type) {
        case HomeBtnType::DailyReward: return rc.dailyReward;
        case HomeBtnType::Spin: return rc.spin;
        case HomeBtnType::FruitHit: return rc.fruitHit;
        case HomeBtnType::MoreGame: return rc.moreGames;
        case HomeBtnType::FreeGift: return rc.freeGift;
        case HomeBtnType::None: break;
    }
    return std::nullopt;
}

GateState StateOf(const std::optional<ItemUnlock>& gate, int wave) {
    // Activity is asked before unlocking, so an inactive gate hides its button even at a wave that
    // would unlock it.
    if (!gate || !gate->IsActive(wave)) return GateState::Hidden;
    return gate->IsUnlocked(wave) ? GateState::Usable : GateState::Locked;
}

}  // namespace home_gate
