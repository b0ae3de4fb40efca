#pragma once
// The leaderboard screen (the Rank tab): the podium, the list of places 4 to 99 and the
// player's own row of the board "Wave", with the login flow, the locked state, a refresh
// button and the offline and empty texts. Every request is covered by the waiting overlay's
// time-out; answers that arrive after the screen closed or after a newer request are dropped.
#include <optional>
#include <vector>

#include "core/Menu.h"
#include "core/localization/WordIDs.h"
#include "platform/engine/Ref.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "services/leaderboard/LeaderboardNames.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class TextPro;
class LeaderBoardScrollViewController;

class LeaderBoardMenu : public Menu {
public:
    using Entry = engine::services::LeaderboardEntry;
    static constexpr int kEntryCount = 99;
    static constexpr float kLoginLoadDelay = 3;
    static constexpr float kRefreshDelay = 2;

    engine::Ref<engine::Button> close;
    engine::Ref<engine::Button> refreshBtn;
    engine::Ref<engine::Button> loginBtn;
    engine::Ref<TextPro> infoText;
    engine::Ref<TextPro> loginText;
    engine::Ref<TextPro> loginBtnTxt;
    engine::Ref<TextPro> unlockText;
    engine::Ref<engine::GameObject> midUi;
    engine::Ref<engine::GameObject> content1;
    engine::Ref<engine::GameObject> content2;
    engine::Ref<LeaderBoardScrollViewController> controller;

    std::vector<Entry> LeaderBoard;

    static LeaderBoardMenu* Instance() { return instance_.get(); }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMenu(bool isUnlock, int unlockAt);
    void CheckLoginBtn();
    void ShowNoInternet();
    void LoadData();
    void StopLoading();
    void LoadData(LeaderboardNames board);
    void RefreshBtn();
    void InfoText(WordIDs value, bool isActiveRefresh);
    void SetCurrentData(const std::optional<Entry>& entry);
    static std::string PlayerId();

private:
    void OnLogin(bool isSuccess);
    void OnList(const std::vector<Entry>& list);
    void OnListFailure(int reason);
    void CloseOverlay();
    void CloseBtn();

    static inline engine::Ref<LeaderBoardMenu> instance_;
    LeaderboardNames _currentNames = LeaderboardNames::Wave;
    int request_ = 0;
    bool overlayShown_ = false;
};
