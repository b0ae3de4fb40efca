#pragma once
// On a screen's root rectangle: lifts its bottom edge above the banner while one may show.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

class CanvasAdjustment : public engine::Behaviour {
public:
    float bottomSpacing = 150;

    void OnEnable() override;
    void OnDisable() override;
    void ApplySpacing();

private:
    engine::Ref<engine::RectTransform> _rect;
};
