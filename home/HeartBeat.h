#pragma once
// The beating heart of the life dialogs: two beats to 1.2 times the resting scale, each half
// up and half down, a pause between them, looped while the dialog shows; stopping puts the
// heart back at rest.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Transform;
}

class HeartBeat {
public:
    static constexpr float kBeatScale = 1.2f;

    void Start(engine::Transform* heart, float beatDuration, float pauseDuration);
    void Stop();
    bool running() const { return _tween.IsActive(); }

private:
    engine::Ref<engine::Transform> _heart;
    engine::Vector3 _restingScale{1, 1, 1};
    engine::Tween _tween;
};
