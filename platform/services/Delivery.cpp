/*
 * Queues work on the main-thread dispatcher and drops it if its Delivery has died.
 */
#include "platform/services/Delivery.h"

#include "platform/engine/Dispatcher.h"

namespace engine::services {

void Delivery::After(double seconds, std::function<void()> work) const {
    // The closure holds no owning reference, so waiting work cannot keep the token alive.
    std::weak_ptr<char> alive = alive_;
    MainThread().PostDelayed(seconds, [alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

bool Delivery::Answer(const CallScript& call, double usualDelay, std::function<void()> work) const {
    if (!call.Answers()) return false;
    After(call.DelayOr(usualDelay), std::move(work));
    return true;
}

}  // namespace engine::services
