#pragma once
// The older not-enough-apples panel: play again (closing it and the screen under it) or
// ask for an ad, which only shows the waiting overlay.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class NotEnoughCoinPanel : public Menu {
public:
    engine::Ref<engine::Button> playAgainButton;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> orText;
    engine::Ref<engine::Text> watchAdCoinText;

    void Start() override;
    void ShowPanel(int coin);
};
