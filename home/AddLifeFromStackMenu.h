#pragma once
// The dialog that spends lives from the stock: it shows the stored lives with a beating
// heart; using takes three (or what is left) and closes it, closing goes to the revive offer
// (or the no-internet dialog when offline).
#include <string>

#include "core/Menu.h"
#include "home/HeartBeat.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class AddLifeFromStackMenu : public Menu {
public:
    static constexpr int kLivesPerUse = 3;

    engine::Ref<engine::Button> useLifeBtn;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Text> lifeCount;
    engine::Ref<engine::Transform> heart;
    float beatDuration = 0.2f;
    float pauseDuration = 0.5f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UseLifeBtn();
    void CloseBtn();
    void HeartAnimation();

    // "You still have\n {0} LIVES" (or "LIFE" for one or none).
    static std::string LivesText(int lives);

private:
    HeartBeat _heartBeat;
};
