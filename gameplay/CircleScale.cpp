/*
 * Plays a one-shot effect each time the object is enabled: it scales from startValue to endValue
 * while its sprite, if any, fades out.
 */
#include "gameplay/CircleScale.h"

#include "gameplay/GameplaySupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

void CircleScale::OnEnable() {
    transform()->set_localScale({startValue, startValue, startValue});
    engine::DOScale(transform(), endValue, time).SetDelay(0.3f).SetEase(engine::Ease::Linear);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Color c = sprite->color();
        // An earlier play may have left the sprite faded, so it starts opaque again.
        c.a = 1;
        sprite->set_color(c);
        gameplay::FadeSprite(sprite, 0, time).SetDelay(0.15f);
    }
}

void CircleScale::OnDisable() { engine::DOKill(transform()); }
