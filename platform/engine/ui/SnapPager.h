#pragma once
// A horizontal recycling list of view-wide pages that settles on one page. After a drag the
// pager picks a target page by the end-of-drag rule below (onEndDrag reports it), then, once
// the horizontal speed is under snapVelocityThreshold, glides to the target (or the nearest
// page when there is none) and stops the scroll inertia.
//
// End-of-drag rule, with i the nearest page, vx the horizontal scroll velocity and x the
// horizontal position of page i's left edge in the viewport:
//   no shown page i -> no target (snap data cleared);  |vx| < 50 -> i;
//   vx > 0: x > 0 or x = 0 -> i - 1, x < 0 -> i;   vx < 0: x > 0 -> i, x = 0 or x < 0 -> i + 1;
// clamped to the pages. |x| below 0.001 counts as 0.
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/RecyclingListView.h"

namespace engine {

class SnapPager : public RecyclingListView, public IBeginDragHandler, public IEndDragHandler {
public:
    SnapPager() : RecyclingListView(Orientation::Horizontal) { stretchItems = true; }

    static constexpr float kFlingSpeed = 50;

    float pageWidth = 0;  // 0: the view's width
    float snapVelocityThreshold = 200;
    float snapSmoothTime = 0.1f;
    // Apply the end-of-drag rule (off: only onEndDrag is sent and the target is left alone).
    bool applyEndDragRule = true;

    Event<int> onEndDrag;         // target page chosen at the end of a drag, -1 for none
    Event<int> onNearestChanged;  // the nearest page changed (also while dragging)
    Event<int> onSnapFinished;    // settled on a page

    int NearestIndex() const;
    int snapTarget() const { return snapTarget_; }
    // Glide to a page (clamped); the pager's own target for the next settle.
    void SetSnapTarget(int index);
    void ClearSnapData();
    // Shows a page at once, or glides there (same as SetSnapTarget).
    void MoveToIndex(int index, bool animated = false);
    bool snapping() const { return snapping_; }
    Vector2 velocity() const;
    // x of page index's left edge in the viewport (NaN when the page is not shown).
    float PageLeftInView(int index) const;

    // The rule above, before clamping.
    static int EndDragTarget(int nearest, float vx, float pageLeftX);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

protected:
    float ForcedItemSize() const override;

private:
    void StepSnap(float dt);

    int snapTarget_ = -1;
    bool snapping_ = false;
    float snapVelocity_ = 0;
    int lastNearest_ = -1;
};

}  // namespace engine
