#pragma once
// The remote gate a home-screen feature button follows, and what the gate says for a wave.
#include <optional>

#include "core/remote/RcRecords.h"

enum class HomeBtnType : int {
    None = 0,
    DailyReward = 1,
    Spin = 2,
    FruitHit = 3,
    MoreGame = 4,
    FreeGift = 5,
};

enum class GateState { Hidden, Locked, Usable };

namespace home_gate {

// The gate record of type in the live remote configuration; none for None, for a record the
// configuration does not hold, or while no GameManager lives.
std::optional<ItemUnlock> Record(HomeBtnType type);
// A missing record hides its button.
GateState StateOf(const std::optional<ItemUnlock>& gate, int wave);

}  // namespace home_gate
