#pragma once
// The apple counter: shows the balance wherever it is placed, pulses at every change, and
// opens the apple shop from its button.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AppleManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btn;
    bool isTextAnim = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateApple();

    // Adds a reward's apples to the balance (negative amounts add nothing; the sum saturates).
    static void AddApples(int amount);
};
