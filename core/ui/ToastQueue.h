#pragma once
// The queue shared by the toast banners: messages wait in order and show one at a time,
// each for its own time; hiding takes one more second (the panel's exit animation when it
// has one), then the next message shows. Item is a message record with a float `time`.
#include <deque>
#include <utility>

#include "core/timing/Delay.h"
#include "core/menu/TweenUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

template <typename Item>
class ToastQueue : public engine::Behaviour {
public:
    static constexpr float kHideSeconds = 1;

    bool isShowing = false;
    std::deque<Item> _queue;

    // A disabled banner drops the waits it was running; what is queued shows once it is back.
    void OnEnable() override { ShowOldest(); }
    void OnDisable() override {
        isShowing = false;
        Conceal();
    }

protected:
    // Sets the message's text (and look) and makes the banner visible.
    virtual void Present(const Item& item) = 0;
    // Deactivates the banner's objects once hiding completes.
    virtual void Conceal() = 0;

    // The banner panel: the component's first child.
    engine::GameObject* Panel() const {
        engine::Transform* t = transform();
        return t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
    }

    void Enqueue(Item item) {
        _queue.push_back(std::move(item));
        ShowOldest();
    }

private:
    void ShowOldest() {
        if (_queue.empty() || isShowing || !isActiveAndEnabled()) return;
        Item item = std::move(_queue.front());
        _queue.pop_front();
        Present(item);
        isShowing = true;
        Delay::Create(this).Wait(item.time, [this] { BeginHide(); });
    }

    void BeginHide() {
        engine::GameObject* panel = Panel();
        TweenUI* tween = panel ? panel->GetComponent<TweenUI>() : nullptr;
        if (tween && panel->activeInHierarchy()) {
            tween->HandleOnDisable();
        } else if (panel) {
            panel->SetActive(false);
        }
        Delay::Create(this).Wait(kHideSeconds, [this] { FinishHide(); });
    }

    void FinishHide() {
        Conceal();
        isShowing = false;
        ShowOldest();
    }
};
