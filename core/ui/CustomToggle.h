#pragma once
// The look of a settings switch: an effect circle (the first child of toggleSwitch) that
// rests at the inactive colour.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Toggle;
}  // namespace engine

class CustomToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> toggleSwitch;

    void Awake() override;
    void Start() override;
    void ChangeToggle() {}
    void EffectCircleAnim() {}

    engine::Color activeColor() const { return _activeColor; }
    engine::Color inactiveColor() const { return _inactiveColor; }
    engine::Image* effectCircle() const { return _effectCircle.get(); }

private:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _effectCircle;
    engine::Color _activeColor;
    engine::Color _inactiveColor;
};
