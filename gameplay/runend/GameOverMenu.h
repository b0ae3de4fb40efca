#pragma once
// The screen that closes a lost run (menu type GameOver) in every mode: what the player
// reached (by the mode current when it opens), an apple gift for a rewarded ad, replay,
// home, sharing and the community link. Labels the scene leaves out are skipped.
#include <string>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/data/GameMode.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameManager;
struct GameOverRcData;
class TextPro;

class GameOverMenu : public Menu {
public:
    static constexpr int kGiftLow = 40;
    static constexpr int kGiftHigh = 59;  // inclusive
    static constexpr float kGiftPulse = 1.1f;
    static constexpr float kGiftPulseTime = 0.8f;

    engine::Ref<engine::Text> gameOverScoreLbl;
    engine::Ref<TextPro> gameOverStageLbl;
    engine::Ref<TextPro> challengeTxt;
    engine::Ref<TextPro> challengeName;
    engine::Ref<TextPro> fruitStageTxt;
    engine::Ref<engine::Text> giftTxt;
    engine::Ref<engine::Button> gift;
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> shareBtn;
    engine::Ref<engine::Button> discordBtn;
    int _gift = kGiftLow;
    engine::Ref<GameManager> _gameManager;

    // The share text for a wave and a best score.
    static std::string ShareText(int wave, int highScore);
    // The banner key drawn from the remote record; empty when nothing is drawn.
    static std::string DrawBanner(const GameOverRcData* data);
    // Only http and https links leave the game from this screen.
    static bool IsWebLink(const std::string& link);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateGift();
    void ShowBanner();
    void UpdateTxt();
    // The challenge's name and its saved level.
    void UpdateChallengeTxt();
    // The fruit run's level, over the scene without its main background.
    void ShowFruitLevel();
    void ShowGiftBtn();
    void GiftBtnPressed();
    void GiftReward();
    void ShareBtn();
    void RestartGame();
    void BackToHome();
    void DiscordBtn();

    bool giftPending() const { return _giftOffer.pending(); }

private:
    void StopGiftPulse();
    void PlaceRoundButtons(bool communityShown);
    GameMode Mode() const;

    RewardedOffer _giftOffer;
    bool _giftOpen = false;
    bool _leaving = false;  // a scene load is under way: a second tap counts no second restart
    float _homeX = 0, _shareX = 0, _communityX = 0;  // the row's laid-out positions
    bool _rowCaptured = false;
};
