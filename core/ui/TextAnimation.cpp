/*
 * Plays a label through a chain of tweens in which each stage starts from the previous one's
 * OnComplete: AnimateText scales and fades it in, Rise lifts it, FlyAway moves it on and fades it
 * out. The stages measure from _startPosition, read once in Awake, so replays don't drift.
 * KillTweens breaks the chain on replay and on disable.
 */
#include "core/ui/TextAnimation.h"

#include <string>

#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Text.h"

void TextAnimation::Awake() {
    if (textObject) _startPosition = textObject->transform()->localPosition();
}

// Looks on this object first, then on the label. A hit is cached; a miss is looked up again at the
// next call.
TextPro* TextAnimation::Pro() {
    if (_textPro) return _textPro.get();
    TextPro* found = GetComponent<TextPro>();
    if (!found && textObject) found = textObject->GetComponent<TextPro>();
    _textPro = engine::Ref<TextPro>(found);
    return found;
}

void TextAnimation::PlayAnim(WordIDs text, int value) {
    if (TextPro* pro = Pro()) pro->SetWordID(text, {std::to_string(value)});
    AnimateText();
}

void TextAnimation::PlayAnim(WordIDs text) {
    if (TextPro* pro = Pro()) pro->SetWordID(text);
    AnimateText();
}

void TextAnimation::KillTweens() {
    if (!textObject) return;
    // The fade targets the text, while the scale and moves target its transform, so both need
    // killing.
    engine::DOKill(textObject.get());
    engine::DOKill(textObject->transform());
}

void TextAnimation::AnimateText() {
    if (!textObject) return;
    KillTweens();
    engine::Transform* label = textObject->transform();
    label->set_localPosition(_startPosition);
    gameObject()->SetActive(true);
    textObject->gameObject()->SetActive(true);

    // The "Speed" fields are durations in seconds, so a larger value is slower.
    engine::DOFade(textObject.get(), 1, fadeSpeed);
    label->set_localScale({0, 0, 0});
    engine::Ref<TextAnimation> self(this);
    engine::DOScale(label, 1.0f, scaleSpeed).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (self) self->Rise();
    });
}

void TextAnimation::Rise() {
    engine::Ref<TextAnimation> self(this);
    // Offsets count from the start and don't add up: a label at y 100 rises to 130, then flies to
    // 300.
    engine::DOLocalMoveY(textObject->transform(), _startPosition.y + kRise, moveSpeed)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (self && self->textObject) self->FlyAway();
        });
}

void TextAnimation::FlyAway() {
    engine::DOLocalMoveY(textObject->transform(), _startPosition.y + kFlight, moveSpeed).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::Text> label = textObject;
    engine::DOFade(textObject.get(), 0, fadeSpeed).OnComplete([label] {
        if (label) label->gameObject()->SetActive(false);
    });
}
