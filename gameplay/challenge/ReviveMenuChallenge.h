#pragma once
// The challenge mode's revive offer (answers Revive in scene 3): the countdown offer,
// reviving the challenge run. Every refusal shows an interstitial and leads to the
// game-over screen.
#include <memory>

#include "gameplay/runend/CountdownReviveOffer.h"

namespace engine {
struct Sprite;
}

class ReviveMenuChallenge : public CountdownReviveOffer {
public:
    void NoThanks();
    void UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite);

protected:
    void OnOpened() override;
    void ReviveMode() override;
    void Refuse() override { NoThanks(); }
    void CountdownEnded() override { NoThanks(); }
};
