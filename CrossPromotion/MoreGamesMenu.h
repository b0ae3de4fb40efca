#pragma once
// The web-game catalogue screen: a grid of web games to unlock and play, refreshed by
// pulling it down past its top.
#include <optional>
#include <vector>

#include "CrossPromotion/MoreGameDataNew.h"
#include "core/Menu.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
}  // namespace engine
class MoreGamesScrollViewController;

class MoreGamesMenu : public Menu {
public:
    static constexpr float kShowSpinnerAbove = 1.01f;
    static constexpr float kRefreshAbove = 1.03f;
    static constexpr float kSpinnerBelowContent = 150;
    static constexpr float kPullTurn = 60;

    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Button> playStore;
    engine::Ref<MoreGamesScrollViewController> controller;
    bool isDebug = false;

    MoreGamesMenu() { _type = MenuType::MoreGames; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void LoadData();
    void SetupUI();
    void OnItemClick(const GameItem& item);

    bool isRefreshing() const { return _isRefreshing; }

private:
    void Back();
    void OnScroll(engine::Vector2 position);

    std::optional<MoreGameDataNew> _moreGameData;
    std::vector<GameItem> _gameItem;
    bool _isRefreshing = false;
};
