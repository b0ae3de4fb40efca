#pragma once
// The screens of the online services, built for the popup layer: the two update dialogs,
// the rating prompt and the leaderboard (Rank) screen.
#include "core/menu/MenuType.h"

namespace engine {
class Transform;
}
class InAppUpdateMenu;
class LeaderBoardMenu;
class RateUsMenu;

namespace content {

InAppUpdateMenu* BuildUpdateDialog(engine::Transform* parent, MenuType type);
RateUsMenu* BuildRateUsDialog(engine::Transform* parent);
LeaderBoardMenu* BuildLeaderBoardScreen(engine::Transform* parent);

}  // namespace content
