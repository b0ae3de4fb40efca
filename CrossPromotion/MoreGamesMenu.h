#pragma once
// The web-game catalogue screen: a grid of web games to unlock and play, refreshed by
// pulling it down past its top.
#include <optional>
#include <string>
#include <vector>

#include "CrossPromotion/MoreGameDataNew.h"
#include "core/Menu.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
}  // namespace engine
class MoreGamesScrollViewController;
class SwipeRefresh;

class MoreGamesMenu : public Menu {
public:
    static constexpr float kRefreshAbove = 1.03f;
    static constexpr float kSpinnerBelowContent = 150;

    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Button> playStore;
    // This screen's own spinner; without one, the first spinner created.
    engine::Ref<SwipeRefresh> refresh;
    engine::Ref<MoreGamesScrollViewController> controller;
    bool isDebug = false;

    MoreGamesMenu() { _type = MenuType::MoreGames; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void LoadData();
    void SetupUI();
    void OnItemClick(const GameItem& item);
    // A rewarded-ad unlock of gameId, one at a time. A reward that arrives after the waiting
    // overlay timed out or the screen closed is ignored.
    void RequestAdUnlock(const std::string& gameId);
    bool unlockPending() const { return _pendingUnlock.has_value(); }

    bool isRefreshing() const { return _isRefreshing; }

private:
    void Back();
    void OnScroll(engine::Vector2 position);
    SwipeRefresh* Spinner() const;

    std::optional<MoreGameDataNew> _moreGameData;
    std::vector<GameItem> _gameItem;
    bool _isRefreshing = false;
    std::optional<std::string> _pendingUnlock;
    int _unlockSerial = 0;
};
