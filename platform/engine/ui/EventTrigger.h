/*
 * Routes each pointer event an object receives to the callbacks registered for that type, with one
 * listener list per type in events_.
 */
#pragma once
// Pointer callbacks on an object without writing a component: AddListener(type, fn).
// Drags are not offered, so a trigger on a row never keeps a scroll view from scrolling.
#include <functional>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

// Counts as a handler of all five events even with no callbacks, so a press or click on the object
// stops here instead of passing to a parent.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    // Ids are counted per type, so the first listener of each type gets 1 and an id is only good
    // with the type it came from. An empty fn gives 0.
    int AddListener(EventTriggerType type, Callback fn) { return events_[type].AddListener(std::move(fn)); }
    void RemoveListener(EventTriggerType type, int id) { events_[type].RemoveListener(id); }
    void RemoveAllListeners() { events_.clear(); }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e) {
        // Looking up with find, unlike [], adds no empty list for an event nobody listens to.
        auto it = events_.find(type);
        if (it != events_.end()) it->second.Invoke(e);
    }
    std::map<EventTriggerType, Event<PointerEventData&>> events_;
};

}  // namespace engine
