#pragma once
// The revive offer with a picture of the equipped knife (menu type Revive), branching on the
// mode taken when it opens: the wave run's, the challenge run's, or the fruit run's (no
// event, the fruit scene's background shown again on a revive, and a refusal that leaves the
// refusal counter alone). The challenge and fruit scenes answer the revive with screens of
// their own.
#include <memory>

#include "core/data/GameMode.h"
#include "gameplay/runend/ReviveMenuBase.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class ReviveMenu : public ReviveMenuBase {
public:
    engine::Ref<engine::Image> knifeImage;
    GameMode _gameMode = GameMode::None;

    void OnEnable() override;
    void UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite);
    void NoThanks() override;
    void AdShowComplete() override;

protected:
    void ReviveWithApples() override;

private:
    static void ReviveChallengeRun();
    void RefuseChallengeRevive();
    static void ReviveFruitRun();
    void RefuseFruitRevive();
};
