#pragma once
// Tweens on components, keyed by the component so they can be killed by target:
//   DOFade(group, 1, 0.3f).SetEase(Ease::OutQuad);  ...  DOKill(group);
// Each tween is killed silently once its component is destroyed.
#include "platform/engine/Math.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class SpriteRenderer;

Tween DOFade(CanvasGroup* group, float endValue, float duration);
// The graphic's colour alpha.
Tween DOFade(Graphic* graphic, float endValue, float duration);
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration);
Tween DOScale(Transform* transform, Vector3 endValue, float duration);
Tween DOScale(Transform* transform, float endValue, float duration);
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DOLocalMoveX(Transform* transform, float endValue, float duration);
Tween DOLocalMoveY(Transform* transform, float endValue, float duration);
Tween DOLocalRotateZ(Transform* transform, float endValue, float duration);
// World position.
Tween DOMove(Transform* transform, Vector3 endValue, float duration);
Tween DOValue(Slider* slider, float endValue, float duration);
Tween DOColor(SpriteRenderer* sprite, Color endValue, float duration);
// The sprite's colour alpha.
Tween DOFade(SpriteRenderer* sprite, float endValue, float duration);

// Kills the running engine's tweens on target; returns how many.
int DOKill(const Object* target, bool complete = false);

}  // namespace engine
