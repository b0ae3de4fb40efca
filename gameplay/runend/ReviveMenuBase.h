#pragma once
// What the wave mode's two revive screens share: the apple price drawn at each opening, the
// refusal button shown after a remote delay, the apple revive, and one rewarded request per
// offer: a second press while one is pending asks nothing, and an ad that completes after
// the refusal, after the screen closed or after the offer was already paid revives nothing.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameManager;

class ReviveMenuBase : public Menu {
public:
    static constexpr int kDefaultPrice = 40;
    static constexpr int kSpreadLow = -15;   // percent
    static constexpr int kSpreadHigh = 19;   // percent, inclusive

    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Button> appleBtn;
    engine::Ref<engine::Text> appleTxt;
    engine::Ref<GameManager> _gameManager;
    int _spendApple = kDefaultPrice;

    // base + base * percent / 100, truncated toward zero, never below 0.
    static int PriceFor(int base, int percent);
    static int GetRandomWithPercent(int baseValue);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void AppleBtnPressed();
    void ContinueBtn();
    virtual void NoThanks();
    // The rewarded ad's completion: closes the screen, then revives the wave run.
    virtual void AdShowComplete();
    void CloseMenu();
    // Hides the refusal button and shows it after the remote delay.
    void Init();

    bool offerOpen() const { return _offerOpen; }
    bool adPending() const { return _offer.pending(); }

protected:
    // The revive of the run the offer was opened for, paid by apples.
    virtual void ReviveWithApples();
    // The wave run's refusal: the event, the close, the knife-unlock or game-over step and
    // the refusal counter.
    void RefuseWaveRevive();
    // Ends the offer: later ad completions pay nothing.
    void EndOffer();
    // The refusal's ad counter: every Nth refusal shows an interstitial.
    static void CountRefusal();

private:
    bool _offerOpen = false;
    RewardedOffer _offer;
};
