#include "platform/engine/tween/Shortcuts.h"

#include <functional>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"

namespace engine {

namespace {

std::function<bool()> AliveCheck(const Object* object) {
    std::weak_ptr<LifeToken> life = object->lifeToken();
    return [life] {
        auto token = life.lock();
        return token && token->alive;
    };
}

// A tween between getter and setter of a component, killed with it.
template <class T, class C>
Tween On(C* component, std::function<T()> get, std::function<void(T)> set, T endValue, float duration) {
    if (!component) return Tween();
    return Tweens().To<T>(std::move(get), std::move(set), endValue, duration).SetTarget(static_cast<const Object*>(component), AliveCheck(component));
}

}  // namespace

Tween DOFade(CanvasGroup* group, float endValue, float duration) {
    return On<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); }, endValue, duration);
}

Tween DOFade(Graphic* graphic, float endValue, float duration) {
    return On<float>(
        graphic, [graphic] { return graphic->color().a; },
        [graphic](float a) {
            Color c = graphic->color();
            c.a = a;
            graphic->set_color(c);
        },
        endValue, duration);
}

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    return On<Color>(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->set_color(c); }, endValue,
        duration);
}

Tween DOFillAmount(Image* image, float endValue, float duration) {
    return On<float>(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->set_fillAmount(v); }, endValue,
        duration);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    return On<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 p) { rect->set_anchoredPosition(p); },
        endValue, duration);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    return On<Vector2>(
        rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->set_sizeDelta(s); }, endValue,
        duration);
}

Tween DOScale(Transform* transform, Vector3 endValue, float duration) {
    return On<Vector3>(
        transform, [transform] { return transform->localScale(); },
        [transform](Vector3 s) { transform->set_localScale(s); }, endValue, duration);
}

Tween DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
    return On<Vector3>(
        transform, [transform] { return transform->localPosition(); },
        [transform](Vector3 p) { transform->set_localPosition(p); }, endValue, duration);
}

namespace {
// One local coordinate (0 = x, 1 = y), the others left where they are.
Tween DOLocalMoveAxis(Transform* transform, int axis, float endValue, float duration) {
    return On<float>(
        transform, [transform, axis] { return axis == 0 ? transform->localPosition().x : transform->localPosition().y; },
        [transform, axis](float v) {
            Vector3 p = transform->localPosition();
            (axis == 0 ? p.x : p.y) = v;
            transform->set_localPosition(p);
        },
        endValue, duration);
}
}  // namespace

Tween DOLocalMoveX(Transform* transform, float endValue, float duration) {
    return DOLocalMoveAxis(transform, 0, endValue, duration);
}

Tween DOLocalMoveY(Transform* transform, float endValue, float duration) {
    return DOLocalMoveAxis(transform, 1, endValue, duration);
}

Tween DOLocalRotateZ(Transform* transform, float endValue, float duration) {
    return On<float>(
        transform, [transform] { return transform->localRotationZ(); },
        [transform](float z) { transform->set_localRotationZ(z); }, endValue, duration);
}

Tween DOMove(Transform* transform, Vector3 endValue, float duration) {
    return On<Vector3>(
        transform, [transform] { return transform->position(); }, [transform](Vector3 p) { transform->set_position(p); },
        endValue, duration);
}

Tween DOValue(Slider* slider, float endValue, float duration) {
    return On<float>(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->set_value(v); }, endValue, duration);
}

Tween DOColor(SpriteRenderer* sprite, Color endValue, float duration) {
    return On<Color>(
        sprite, [sprite] { return sprite->color(); }, [sprite](Color c) { sprite->set_color(c); }, endValue, duration);
}

Tween DOFade(SpriteRenderer* sprite, float endValue, float duration) {
    return On<float>(
        sprite, [sprite] { return sprite->color().a; },
        [sprite](float a) {
            Color c = sprite->color();
            c.a = a;
            sprite->set_color(c);
        },
        endValue, duration);
}

int DOKill(const Object* target, bool complete) {
    if (!target || !Engine::TryCurrent()) return 0;
    return Tweens().Kill(target, complete);
}

}  // namespace engine
