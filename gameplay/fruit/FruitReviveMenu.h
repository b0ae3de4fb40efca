#pragma once
// The fruit mode's revive offer after a bomb: the countdown offer, reviving the fruit run;
// a refusal hides the main background and leads to game over, with an interstitial after a
// level that used many knives.
#include "gameplay/runend/CountdownReviveOffer.h"

class FruitReviveMenu : public CountdownReviveOffer {
public:
    FruitReviveMenu() { pulseTimerText_ = true; }

    // value: whether an interstitial may follow the refusal.
    void NoThanks(bool value);

protected:
    void OnOpened() override;
    void BeforeAdRequest() override;
    void ReviveMode() override;
    void Refuse() override { NoThanks(true); }
    void CountdownEnded() override { NoThanks(ShowAdAfterTimeOver()); }

private:
    bool ShowAdAfterTimeOver() const;
};
