#pragma once
// The privacy-policy acceptance panel: read the policy, or accept it and let the panel go.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class PolicyAcceptMenu : public Menu {
public:
    engine::Ref<engine::Button> policyBtn;
    engine::Ref<engine::Button> acceptBtn;

    void Start() override;
    void PolicyBtn();
    void AcceptBtn();
};
