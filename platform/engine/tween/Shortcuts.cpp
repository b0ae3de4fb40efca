/*
 * Builds tweens for common component properties. Each DO call passes its accessors or axis to
 * Property, Alpha or LocalMoveAxis, and these meet in On, which creates the tween and ties it to
 * its component. DOKill later finds tweens by that same target pointer. A null component gives an
 * empty Tween.
 */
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

// Captures a weak reference to the life token and not the object, so the check can run after the
// object is gone. An expired token and one marked not alive both count as dead. The object must
// not be null here; On tests that first.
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
    // The target is stored as const Object*, the type DOKill passes to Kill, so both compare the
    // same address. The getter and setter hold a raw component pointer and may run only while the
    // alive check returns true.
    return Tweens().To<T>(std::move(get), std::move(set), endValue, duration).SetTarget(static_cast<const Object*>(component), AliveCheck(component));
}

// A tween of one property through the component's own accessors.
template <class T, class C, class Owner>
Tween Property(C* component, T (Owner::*get)() const, void (Owner::*set)(T), T endValue, float duration) {
    // T is named because a lambda cannot be deduced as a std::function. Owner is separate from C,
    // so an accessor inherited from a base class works too. The getter must return T by value and
    // the setter must take it by value.
    return On<T>(
        component, [component, get] { return (component->*get)(); }, [component, set](T v) { (component->*set)(v); },
        endValue, duration);
}

// The alpha of a component's colour, the other channels left as they are.
template <class C>
Tween Alpha(C* component, float endValue, float duration) {
    return On<float>(
        component, [component] { return component->color().a; },
        [component](float a) {
            // The colour is read afresh on each write, so red, green or blue changed during the
            // fade are kept. A colour captured at the start would undo such changes.
            Color c = component->color();
            c.a = a;
            component->set_color(c);
        },
        endValue, duration);
}

// One local coordinate (0 = x, 1 = y), the others left where they are.
Tween LocalMoveAxis(Transform* transform, int axis, float endValue, float duration) {
    return On<float>(
        transform, [transform, axis] { return axis == 0 ? transform->localPosition().x : transform->localPosition().y; },
        [transform, axis](float v) {
            // Rereading the position lets an x and a y tween run together on one transform.
            // DOLocalMove, in contrast, writes the whole vector and would compete with them.
            Vector3 p = transform->localPosition();
            (axis == 0 ? p.x : p.y) = v;
            transform->set_localPosition(p);
        },
        endValue, duration);
}

}  // namespace

Tween DOFade(CanvasGroup* group, float endValue, float duration) {
    return Property(group, &CanvasGroup::alpha, &CanvasGroup::set_alpha, endValue, duration);
}
Tween DOFade(Graphic* graphic, float endValue, float duration) { return Alpha(graphic, endValue, duration); }
// Writes all four channels, alpha included, so running it beside DOFade on the same graphic makes
// both set alpha.
Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    return Property(graphic, &Graphic::color, &Graphic::set_color, endValue, duration);
}
Tween DOFillAmount(Image* image, float endValue, float duration) {
    return Property(image, &Image::fillAmount, &Image::set_fillAmount, endValue, duration);
}
Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    return Property(rect, &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition, endValue, duration);
}
Tween DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    return Property(rect, &RectTransform::sizeDelta, &RectTransform::set_sizeDelta, endValue, duration);
}
Tween DOScale(Transform* transform, Vector3 endValue, float duration) {
    return Property(transform, &Transform::localScale, &Transform::set_localScale, endValue, duration);
}
// Sets z as well: 2 becomes (2, 2, 2).
Tween DOScale(Transform* transform, float endValue, float duration) {
    return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}
Tween DOLocalMove(Transform* transform, Vector3 endValue, float duration) {
    return Property(transform, &Transform::localPosition, &Transform::set_localPosition, endValue, duration);
}
Tween DOLocalMoveX(Transform* transform, float endValue, float duration) {
    return LocalMoveAxis(transform, 0, endValue, duration);
}
Tween DOLocalMoveY(Transform* transform, float endValue, float duration) {
    return LocalMoveAxis(transform, 1, endValue, duration);
}
// The angle is handled as a plain float; no shorter way round is chosen here.
Tween DOLocalRotateZ(Transform* transform, float endValue, float duration) {
    return Property(transform, &Transform::localRotationZ, &Transform::set_localRotationZ, endValue, duration);
}
Tween DOMove(Transform* transform, Vector3 endValue, float duration) {
    return Property(transform, &Transform::position, &Transform::set_position, endValue, duration);
}
// Each step goes through set_value, so whatever that setter does on a change also happens during
// the tween.
Tween DOValue(Slider* slider, float endValue, float duration) {
    return Property(slider, &Slider::value, &Slider::set_value, endValue, duration);
}
Tween DOColor(SpriteRenderer* sprite, Color endValue, float duration) {
    return Property(sprite, &SpriteRenderer::color, &SpriteRenderer::set_color, endValue, duration);
}
Tween DOFade(SpriteRenderer* sprite, float endValue, float duration) { return Alpha(sprite, endValue, duration); }

int DOKill(const Object* target, bool complete) {
    // The engine test comes before Tweens() is touched, so a call made with no current engine,
    // such as during teardown, returns 0 quietly. Otherwise the result of Kill is passed on.
    if (!target || !Engine::TryCurrent()) return 0;
    return Tweens().Kill(target, complete);
}

}  // namespace engine
