#pragma once
// The in-run pop-up text (perfect, good, combo, stage complete): pops in, rises a little,
// then flies up while fading out. Playing again restarts it from the start position.
#include "core/localization/WordIDs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}
class TextPro;

class TextAnimation : public engine::Behaviour {
public:
    static constexpr float kRise = 30;
    static constexpr float kFlight = 200;

    engine::Ref<engine::Text> textObject;
    float scaleSpeed = 0.6f;
    float moveSpeed = 0.8f;
    float fadeSpeed = 0.8f;

    void PlayAnim(WordIDs text, int value);
    void PlayAnim(WordIDs text);
    void AnimateText();

    engine::Vector3 startPosition() const { return _startPosition; }

    void Awake() override;
    void OnDisable() override { KillTweens(); }

private:
    TextPro* Pro();
    void KillTweens();
    void Rise();
    void FlyAway();

    engine::Ref<TextPro> _textPro;
    engine::Vector3 _startPosition{};
};
