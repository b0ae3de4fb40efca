/*
 * Shows queued messages on a panel that can be moved and given a background picture. The calls
 * that take a position move the panel at once and queue the message; ToastQueue later calls
 * Present to fill in text and picture. The position is not stored with the message, so messages
 * still waiting appear wherever the last move left the panel.
 */
#include "core/ui/Toasty.h"

#include "core/Contract.h"
#include "core/SceneInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

Toasty* Toasty::Instance() { return SceneInstance<Toasty>::Get(); }

void Toasty::Awake() {
    SceneInstance<Toasty>::Register(this);
    FindParts();
}

void Toasty::FindParts() {
    // Only empty references are looked up, so repeated calls pick up parts that were missing
    // before.
    if (!_bgImage && backgroundTransform) {
        _bgImage = engine::Ref<engine::Image>(backgroundTransform->GetComponent<engine::Image>());
    }
    engine::GameObject* panel = Panel();
    if (!_rectTransform && panel) {
        _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(panel->transform()));
    }
}

void Toasty::OnDestroy() { SceneInstance<Toasty>::Unregister(this); }

void Toasty::ShowMessage(std::string msg, float time, ToastyImage image) {
    MoveTo(bottomPos.get());
    Enqueue({image, std::move(msg), time});
}

void Toasty::ShowMessageCenter(std::string msg, float time, ToastyImage image) {
    MoveTo(centerPos.get());
    Enqueue({image, std::move(msg), time});
}

void Toasty::ShowMessage(const engine::RectTransform* anchor, std::string msg, float time, ToastyImage image) {
    FindParts();
    if (_rectTransform && anchor) {
        engine::Vector2 position = _rectTransform->anchoredPosition();
        // Only y is taken from the anchor; the panel keeps its x.
        position.y = anchor->anchoredPosition().y;
        _rectTransform->set_anchoredPosition(position);
    }
    Enqueue({image, std::move(msg), time});
}

// Leaves the panel where the last move put it.
void Toasty::ShowTryLaterMessage(std::string msg, float time, ToastyImage image) {
    Enqueue({image, std::move(msg), time});
}

void Toasty::MoveTo(const engine::RectTransform* marker) {
    FindParts();
    // The local position is copied unconverted, so marker and panel need the same parent space to
    // line up.
    if (_rectTransform && marker) _rectTransform->set_localPosition(marker->localPosition());
}

void Toasty::Present(const AToasty& item) {
    FindParts();
    if (messageTransform) messageTransform->set_text(item.msg);
    // A negative value turns into a huge size_t here, so the one bounds check covers both ends.
    const auto index = static_cast<size_t>(item.bg);
    if (_bgImage && index < sprites.size()) {
        _bgImage->set_sprite(sprites[index]);
    } else if (_bgImage) {
        ContractBroken(fmt::format("[Toasty] No background picture {}", static_cast<int>(item.bg)));
    }
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
}

void Toasty::Conceal() {
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}
