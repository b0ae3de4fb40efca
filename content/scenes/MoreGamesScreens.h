#pragma once
// The more-games screens: the web-game catalogue (a popup-layer menu) and its tile template.
namespace engine {
class Transform;
}
class MoreGamesMenu;

namespace content {

// The "MoreGameItemNew" tile template.
void RegisterMoreGamesTemplates();
MoreGamesMenu* BuildMoreGamesMenu(engine::Transform* parent);
// The category-style screen and its app dialog under a "MoreGames" switcher.
void BuildMoreGamesViews(engine::Transform* parent);

}  // namespace content
