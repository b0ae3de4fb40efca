/*
 * Remembers whether the app is in the foreground and announces changes, ignoring repeats.
 */
#include "platform/services/AppState.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

AppStateNotifier& AppStateNotifier::Instance() { return Services::Get().Ensure<AppStateNotifier>(); }

void AppStateNotifier::Raise(AppState state) {
    if (state == current_) return;
    // Updated at once, so Current() can be ahead of the event listeners hear.
    current_ = state;
    Log::Infof("[AppState] {}", state == AppState::Foreground ? "foreground" : "background");
    delivery_.NextFrame([this, state] { AppStateChanged.Invoke(state); });
}

}  // namespace engine::services
