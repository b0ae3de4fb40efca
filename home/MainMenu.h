#pragma once
// The home screen (MenuType::Main of the home scene): best score, wave, the player's avatar
// in its frame, and the feature buttons, each shown, locked or usable by its remote gate.
// Every time it is shown it may open one start-up popup, resets the mode just left and
// refreshes the daily-reward marks.
#include <memory>
#include <vector>

#include "core/Menu.h"
#include "home/HomeBtnType.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine
class GameManager;
class ProfileScriptable;
class RcScriptable;
class TextPro;

class MainMenu : public Menu {
public:
    static constexpr float kPopupDelay = 0.4f;
    static constexpr float kRatingDelay = 0.5f;
    static constexpr int kFreeRewardChain = 5;

    engine::Ref<TextPro> bestScore;
    engine::Ref<engine::Button> waveBtn;
    engine::Ref<engine::Button> fruitHiBtn;
    engine::Ref<engine::Button> spinBtn;
    engine::Ref<engine::Button> freeRewardBtn;
    engine::Ref<engine::Button> dailyRewardBtn;
    engine::Ref<engine::GameObject> dailyRewardDot;
    engine::Ref<engine::Button> moreGamesBtn;
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<engine::Button> profileBtn;
    engine::Ref<engine::Button> iapBtn;
    engine::Ref<TextPro> waveText;
    engine::Ref<engine::RectTransform> midUi;
    // The avatar and frame pictures, by GameData::SelectedAvatar and SelectedFrame.
    std::shared_ptr<const ProfileScriptable> profileData;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Text> remainingClaimItemInDailyRewardTimeBased;

    // The first home screen created; kept while it lives.
    static MainMenu* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPlayClick();
    void OnFruitModeClick();
    void SpinBtn();
    // isEvent false: the start-up popup (no analytics, no toast when locked).
    void FreeRewardBtn(bool isEvent);
    void DailyRewardBtn();
    void MoreGamesBtn();
    void SettingsBtn();
    void ProfileBtn();
    void IapBtn();

    void SetupBtn();
    void UpdateProfile();
    void UpdateRemainingClaimItemInDailyRewardTimeBased();
    void UpdateDailyRewardDot();
    void ShowRating();
    void OpenWelcomeMenu();
    void RequestNotification();

    int currentLevel() const { return _currentLevel; }

private:
    // Whether a gated feature may open now: shown and unlocked. A shown but locked one
    // answers with the unlock-wave toast when withToast.
    bool PassGate(HomeBtnType type, bool withToast);
    void BindButtons();
    void ChooseStartupPopup();
    void ReturnFromMode();
    void SlideIn();
    // Starts a mode once per showing of the screen: a second tap while the run's scene
    // loads does nothing.
    bool BeginModeStart();

    GameManager* _gameManager = nullptr;
    std::shared_ptr<RcScriptable> _rcData;
    int _currentLevel = 1;
    bool _modeStarting = false;
};
