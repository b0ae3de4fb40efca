#pragma once
// The multicast events of the ad and cloud SDK stand-ins (SDK initialised, ad loaded,
// signed in, ...) are the engine's listener lists: AddListener returns an id for
// RemoveListener, and Invoke calls the listeners in the order they were added.
#include "platform/engine/ui/Event.h"

namespace engine::services {

template <typename... Args>
using ServiceEvent = engine::Event<Args...>;

}  // namespace engine::services
