#pragma once
// One target tile of a fruit level: the kind's picture and the cuts still wanted ("X 5").
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Ease.h"

namespace engine {
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

class FruitTargetItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Image> image;
    std::string objectTag;
    engine::Ease movementCurve = engine::Ease::OutQuad;

    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    void SetText(int remaining);
    // Pops the tile: 1 to 1.3 and back, 0.3 s each way.
    void PlayScaleAnimation();
    // Moves target onto the tile over moveDuration, then runs callback.
    void PlayAnimation(std::function<void()> callback, engine::Transform* target, float moveDuration);

    void OnDisable() override;
};
