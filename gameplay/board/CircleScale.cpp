/*
 * Resets scale and opacity each time the object is enabled, then fades the sprite from 0.15
 * seconds and scales it from 0.3 seconds, each over the same time.
 */
#include "gameplay/board/CircleScale.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

void CircleScale::OnEnable() {
    transform()->set_localScale({startValue, startValue, startValue});
    engine::DOScale(transform(), endValue, time).SetDelay(0.3f).SetEase(engine::Ease::Linear);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Color c = sprite->color();
        // An earlier showing may have left the sprite fully faded, so the alpha is restored first.
        c.a = 1;
        sprite->set_color(c);
        engine::DOFade(sprite, 0, time).SetEase(engine::Ease::Linear).SetDelay(0.15f);
    }
}

void CircleScale::OnDisable() { engine::DOKill(transform()); }
