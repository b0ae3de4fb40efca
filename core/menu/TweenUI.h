#pragma once
// The entry and exit animation of one menu element (a panel, a title, a button): the entry
// plays each time the element is enabled, the exit on request. A button on the element
// ignores taps while its entry runs.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Selectable;
}  // namespace engine

enum class AnimationTypes : int { Fade = 0, Move = 1, Scale = 2 };

// One animation: Fade uses _from.x and _to.x as alphas, Move offsets the resting anchored
// position by _from and _to, Scale goes from _from to _to.
struct TweenStat {
    float _duration = 0.2f;
    float _delay = 0;
    engine::Vector3 _from{};
    engine::Vector3 _to{};
    AnimationTypes _animationType = AnimationTypes::Fade;
    engine::Ease _easeType = engine::Ease::Linear;
    engine::Tween tween;
};

class TweenUI : public engine::Behaviour {
public:
    bool _setOnEnable = true;
    bool _ignoreTimeScale = false;
    TweenStat _onEnable;
    TweenStat _onDisable;

    // Plays the exit animation and then calls callback (when given). The element's button
    // ignores taps from now on, until the element is shown again.
    void HandleOnDisable(std::function<void()> callback = {});
    // The exit animation's duration plus its delay.
    float GetTweenDuraionOnDisable() const { return _onDisable._duration + _onDisable._delay; }

    // Where a move or scale returns the element to; captured once, before it first moves.
    engine::Vector2 restingPosition() const { return _defaultPos; }
    bool isAnimating() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleTween(TweenStat& stat);
    engine::CanvasGroup* Group();
    engine::RectTransform* Rect();
    void Reset();
    void KillTweens();
    void SetClickable(bool clickable);

    engine::Ref<engine::CanvasGroup> _cg;
    engine::Ref<engine::Selectable> _btn;
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector2 _defaultPos{};
};
