#pragma once
// A grow-and-fade effect, played whenever its object is shown.
#include "platform/engine/Component.h"

class CircleScale : public engine::Behaviour {
public:
    float endValue = 1;
    float startValue = 1;
    float time = 1;

    void OnEnable() override;
    void OnDisable() override;
};
