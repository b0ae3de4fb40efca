/*
 * Resolves one size of a rect from the competing opinions of its components. The public getters go
 * through Property, which reads the enabled components one by one and keeps a winner by priority,
 * then by value. With no opinion the answer is 0, so callers don't have to handle the negative
 * marker.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Kind::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Kind::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1;
}

// Graphics have a preferred size only (min 0, no flexible opinion), at priority 0.
float ReadGraphic(const Graphic& g, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min: return 0;
        case Kind::Preferred: return axis == 0 ? g.preferredWidth() : g.preferredHeight();
        case Kind::Flexible: return -1;
    }
    return -1;
}

float Property(const RectTransform* rect, Kind kind, int axis) {
    if (!rect) return 0;
    float best = 0;
    int bestPriority = INT_MIN;
    // Given 50 at priority 0 and 30 at priority 1, the result is 30; another 80 at priority 1
    // raises it to 80. A negative value is dropped before its priority counts, so -1 at priority 1
    // leaves the 50 standing.
    auto consider = [&](float value, int priority) {
        if (value < 0) return;
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    };
    for (auto& c : rect->gameObject()->components()) {
        if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
        // Tested before Graphic, so a component that is both is read once, with the priority it
        // reports itself.
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) {
            consider(Read(*e, kind, axis), e->layoutPriority());
        } else if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            consider(ReadGraphic(*g, kind, axis), 0);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Property(rect, Kind::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The two sizes are resolved separately and may come from different components, so a min of
    // 100 with a preferred 60 yields 100.
    return std::max(Property(rect, Kind::Min, axis), Property(rect, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, Kind::Flexible, axis);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A null rect counts as ignored, which keeps it out of a group's child list.
    if (!rect) return true;
    // One enabled element with the flag is enough, whatever its priority; a disabled one has no
    // say.
    for (auto* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

}  // namespace engine
