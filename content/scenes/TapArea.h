#pragma once
// The invisible full-screen area of a run scene: a press anywhere throws the mode's knife.
#include "content/ui/UiKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"

namespace content {

template <typename Manager>
void BuildTapArea(engine::Transform* canvas, Manager* manager) {
    engine::RectTransform* area = ui::Fill(canvas, "TapArea");
    auto* image = area->gameObject()->AddComponent<engine::Image>();
    image->set_sprite("ui/white");
    image->set_color(engine::Color(0, 0, 0, 0));
    auto* trigger = area->gameObject()->AddComponent<engine::EventTrigger>();
    engine::Ref<Manager> ref(manager);
    trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
        if (ref) ref->ThrowKnife();
    });
}

}  // namespace content
