/*
 * Keeps a label in step with the apple balance while the component is enabled, and provides the
 * capped addition for rewards.
 */
#include "home/AppleManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Text.h"

void AppleManager::Start() {
    Utils::OnButtonPressed(btn.get(), [] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
    });
}

// The label is refreshed before subscribing, because changes made while the component was disabled
// sent it no event.
void AppleManager::OnEnable() {
    UpdateApple();
    EventHandler::UpdateApple.Add(this, &AppleManager::UpdateApple);
}

void AppleManager::OnDisable() { EventHandler::UpdateApple.Remove(this); }

void AppleManager::UpdateApple() {
    if (!text) return;
    text->set_text(std::to_string(GameManager::Apple()));
    if (!isTextAnim) return;
    engine::Transform* label = text->transform();
    // A pulse still running is stopped first. Both scale targets are absolute (1.1, then 1.0), so
    // quick successive changes cannot make the label grow step by step.
    engine::DOKill(label);
    engine::Ref<engine::Text> ref = text;
    engine::DOScale(label, 1.1f, 0.1f).SetEase(engine::Ease::InBack).OnComplete([ref] {
        if (ref) engine::DOScale(ref->transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutBack);
    });
}

void AppleManager::AddApples(int amount) {
    // A negative balance counts as 0 before the addition: a balance of -5 and a reward of 10 give
    // 10.
    const int balance = std::max(GameManager::Apple(), 0);
    const int add = std::max(amount, 0);
    GameManager::set_Apple(balance > INT_MAX - add ? INT_MAX : balance + add);
}
