#pragma once
// The welcome gift for a new player (MenuType::Welcome of the home scene): the claim button
// pulses after a moment; claiming pays the gift once, stores that it was given, and closes
// the dialog two seconds later.
#include <functional>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class WelcomeMenu : public Menu {
public:
    static constexpr float kPulseDelay = 0.6f;
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr float kCloseDelay = 2.0f;

    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::GameObject> particle;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowMenu(std::function<void()> callback);
    void ClaimBtn();

private:
    void StopPulse();

    std::function<void()> _callback;
    // Set by the first claim of a showing: a second tap during the closing wait pays nothing.
    bool _claimed = false;
};
