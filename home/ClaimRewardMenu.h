#pragma once
// The older claim dialog: a small random apple gift, taken as it is or doubled by a
// rewarded ad. It pays once per showing; an ad answer after it closed pays nothing.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ClaimRewardMenu : public Menu {
public:
    static constexpr int kMinApples = 20;
    static constexpr int kMaxApples = 29;

    engine::Ref<engine::Text> rewardTxt;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Button> rewardX2Btn;
    int _apple = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Claim();
    void Double();
    bool paid() const { return _paid; }
    bool pending() const { return _offer.pending(); }

private:
    void Pay(int apples);

    RewardedOffer _offer;
    bool _paid = true;
};
