/*
 * Brings a recycling list to rest on whole pages. Releasing a drag picks a target page, and
 * StepSnap waits until the scroll view's own glide is slow enough, then drives the offset there
 * with a spring. A target set by SetSnapTarget starts the spring at once. LateUpdate runs the snap
 * before the base list's update and then reports a change of nearest page.
 */
#include "platform/engine/ui/SnapPager.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/SmoothDamp.h"

namespace engine {
namespace {

constexpr float kZeroBand = 0.001f;

}  // namespace

// A fling finishes the page already coming into view before it goes on to another. With nearest 2
// and vx > 0, x = -80 returns 2, while x = 80 or 0 returns 1. The result can fall outside the
// list, so OnEndDrag clamps it.
int SnapPager::EndDragTarget(int nearest, float vx, float x) {
    if (std::abs(vx) < kFlingSpeed) return nearest;
    bool zero = std::abs(x) < kZeroBand;
    if (vx > 0) return (!zero && x < 0) ? nearest : nearest - 1;
    return (!zero && x > 0) ? nearest : nearest + 1;
}

float SnapPager::ForcedItemSize() const {
    if (pageWidth > 0) return pageWidth;
    float w = viewLength();
    return w > 0 ? w : defaultItemSize;
}

Vector2 SnapPager::velocity() const {
    ScrollRect* s = scrollRect();
    return s ? s->velocity() : Vector2{};
}

int SnapPager::NearestIndex() const {
    if (count() == 0) return -1;
    return IndexAtOffset(scrollOffset() + viewLength() * 0.5f);
}

float SnapPager::PageLeftInView(int index) const {
    GameObject* page = GetShownItem(index);
    ScrollRect* s = scrollRect();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!page || !page->rectTransform() || !view) return std::numeric_limits<float>::quiet_NaN();
    Vector3 corners[4];
    page->rectTransform()->GetWorldCorners(corners);
    Vector2 topLeft = view->worldToLocalMatrix().Apply(corners[1]);
    return topLeft.x - view->rect().x;
}

void SnapPager::SetSnapTarget(int index) {
    if (count() == 0) return;
    snapTarget_ = std::clamp(index, 0, count() - 1);
    snapping_ = true;
    snapVelocity_ = 0;
    // Stops leftover inertia from competing with the spring.
    if (ScrollRect* s = scrollRect()) s->StopMovement();
}

void SnapPager::ClearSnapData() {
    snapTarget_ = -1;
    snapping_ = false;
    snapVelocity_ = 0;
}

void SnapPager::MoveToIndex(int index, bool animated) {
    if (animated) {
        SetSnapTarget(index);
        return;
    }
    ClearSnapData();
    RecyclingListView::MoveToIndex(index, 0, false);
}

void SnapPager::OnBeginDrag(PointerEventData&) { ClearSnapData(); }

void SnapPager::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    int target = -1;
    if (applyEndDragRule) {
        int i = NearestIndex();
        if (i < 0 || !GetShownItem(i)) {
            ClearSnapData();
        } else {
            target = std::clamp(EndDragTarget(i, velocity().x, PageLeftInView(i)), 0, count() - 1);
            // Only the target is stored; snapping_ stays off, so StepSnap lets the glide run down
            // first.
            snapTarget_ = target;
            snapVelocity_ = 0;
        }
    }
    onEndDrag.Invoke(target);
}

void SnapPager::StepSnap(float dt) {
    ScrollRect* s = scrollRect();
    if (!s || count() == 0) return;
    if (s->dragging()) {
        snapping_ = false;
        return;
    }
    if (!snapping_) {
        if (std::abs(s->velocity().x) >= snapVelocityThreshold) return;
        int target = snapTarget_ >= 0 ? snapTarget_ : NearestIndex();
        // Already at rest on the target: returning here keeps onSnapFinished from firing every
        // frame.
        if (std::abs(scrollOffset() - ItemStart(target)) < 0.01f && s->velocity().x == 0) return;
        snapTarget_ = target;
        snapping_ = true;
        snapVelocity_ = 0;
    }
    s->StopMovement();
    // The last pages may start beyond the furthest scroll offset; without the clamp the snap would
    // chase a goal it cannot reach.
    float goal = std::clamp(ItemStart(snapTarget_), 0.0f, maxScrollOffset());
    float next = math::SmoothDamp(scrollOffset(), goal, snapVelocity_, snapSmoothTime, dt);
    if (std::abs(next - goal) < 0.5f) next = goal;
    set_scrollOffset(next);
    if (next == goal) {
        int settled = snapTarget_;
        // Cleared before the event, so a listener can start a new snap without having it wiped.
        ClearSnapData();
        onSnapFinished.Invoke(settled);
    }
}

void SnapPager::LateUpdate() {
    if (!initialized()) return;
    StepSnap(Time::unscaledDeltaTime());
    RecyclingListView::LateUpdate();
    int nearest = NearestIndex();
    if (nearest != lastNearest_) {
        // An empty list is recorded as -1 without an event, so refilling it reports the nearest
        // page again.
        lastNearest_ = nearest;
        if (nearest >= 0) onNearestChanged.Invoke(nearest);
    }
}

}  // namespace engine
