#pragma once
// The wave mode's alternative revive offer with a strip of wave numbers (menu type Revive2).
#include <memory>
#include <vector>

#include "gameplay/runend/ReviveMenuBase.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class ReviveMenu2 : public ReviveMenuBase {
public:
    static constexpr int kCurrentSlot = 3;

    engine::Ref<engine::Text> waveTxt;
    std::vector<engine::Ref<engine::Text>> waveTexts;
    std::vector<std::shared_ptr<engine::Sprite>> waveSprite;
    engine::Ref<engine::Image> fillBar;

    void OnEnable() override;
    // Closes at once, without the exit animation.
    void NoThanks() override;
    void UpdateText();
};
