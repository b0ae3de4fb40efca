#pragma once
// The application's foreground/background notice, as the ads SDK publishes it. The
// platform raises it when the window loses or regains focus, and the web-game launcher
// when it simulates leaving and coming back. Listeners hear it on a later frame.
#include "platform/services/Delivery.h"
#include "platform/services/ServiceEvent.h"

namespace engine::services {

enum class AppState { Background, Foreground };

class AppStateNotifier {
public:
    static AppStateNotifier& Instance();

    ServiceEvent<AppState> AppStateChanged;

    void Raise(AppState state);
    AppState Current() const { return current_; }

private:
    Delivery delivery_;
    AppState current_ = AppState::Foreground;
};

}  // namespace engine::services
