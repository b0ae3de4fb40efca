/*
 * Picks an entrance by type, plays it once on track 0 of whichever skeleton component the object
 * has, and queues the looping idle behind it. OnEnable drives all of this through Player and
 * EntranceOf. It repeats at every enable, because SetAnimation replaces what the track held.
 */
#include "core/ui/SpinePlayDelay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SkeletonAnimation.h"
#include "platform/engine/ui/SkeletonGraphic.h"

namespace {

struct Entrance {
    const char* animation;
    float timeScale;
    float idleAfter;  // seconds after the entrance starts
};

// Animation names are case-sensitive, so "Display" and "display" are not interchangeable.
Entrance EntranceOf(SpineAnimationType type) {
    switch (type) {
        case SpineAnimationType::FreeReward: return {"Display", 1, 1};
        case SpineAnimationType::Store: return {"display", 1, 0.83f};
        case SpineAnimationType::DailyReward: return {"animation", 1, 1};
        case SpineAnimationType::FruitHit: return {"display", 0.7f, 1.4f};
    }
    return {"display", 1, 1};
}

}  // namespace

engine::SkeletonPlayer* SpinePlayDelay::Player() const {
    if (auto* graphic = GetComponent<engine::SkeletonGraphic>()) return graphic;
    return GetComponent<engine::SkeletonAnimation>();
}

void SpinePlayDelay::OnEnable() {
    engine::SkeletonPlayer* player = Player();
    if (!player) return;
    player->Initialize();
    const Entrance entrance = EntranceOf(spineAnimationType);
    engine::AnimationState& state = player->state();
    if (engine::TrackEntry* first = state.SetAnimation(0, entrance.animation, false)) {
        first->set_timeScale(entrance.timeScale);
    }
    // Only the entrance is slowed: FruitHit enters at 0.7 speed, while idle runs at 1.
    if (engine::TrackEntry* idle = state.AddAnimation(0, "idle", true, entrance.idleAfter)) idle->set_timeScale(1);
}
