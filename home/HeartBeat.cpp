/*
 * Builds the looping scale sequence and puts the resting scale back when stopped.
 */
#include "home/HeartBeat.h"

#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenSystem.h"

void HeartBeat::Start(engine::Transform* heart, float beatDuration, float pauseDuration) {
    // Stopping first restores the old resting scale; otherwise a restart in mid-beat would record
    // a swollen scale as the resting one.
    Stop();
    if (!heart) return;
    _heart = engine::Ref<engine::Transform>(heart);
    _restingScale = heart->localScale();
    const engine::Vector3 big = _restingScale * kBeatScale;
    // A beat of 0.4 and a pause of 0.5 make a loop of 4 * 0.2 + 0.5 = 1.3 seconds.
    const float half = beatDuration / 2;
    _tween = engine::Tweens()
                 .CreateSequence()
                 .Append(engine::DOScale(heart, big, half))
                 .Append(engine::DOScale(heart, _restingScale, half))
                 .AppendInterval(pauseDuration)
                 .Append(engine::DOScale(heart, big, half))
                 .Append(engine::DOScale(heart, _restingScale, half))
                 .SetLoops(-1)
                 .SetTarget(static_cast<const engine::Object*>(heart));
}

void HeartBeat::Stop() {
    _tween.Kill();
    _tween = {};
    if (engine::Transform* heart = _heart.get()) heart->set_localScale(_restingScale);
}
