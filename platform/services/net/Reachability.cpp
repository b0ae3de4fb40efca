/*
 * Keeps one process-wide reachability value in an atomic, so threads can read and set it without a
 * lock; until Set is called it reports a local area network.
 */
#include "platform/services/net/Reachability.h"

#include <atomic>

#include "platform/engine/Log.h"

namespace engine::services {
namespace {
std::atomic<int>& State() {
    static std::atomic<int> state{static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork)};
    return state;
}
}  // namespace

NetworkReachability Reachability::Current() { return static_cast<NetworkReachability>(State().load()); }

void Reachability::Set(NetworkReachability reachability) {
    // The exchange yields the old value in the same atomic step, so repeating a setting logs
    // nothing.
    const int previous = State().exchange(static_cast<int>(reachability));
    if (previous != static_cast<int>(reachability)) {
        Log::Infof("[Network] reachability: {}", reachability == NetworkReachability::NotReachable ? "offline" : "online");
    }
}

}  // namespace engine::services
