/*
 * Scrolls a content rect by writing its anchored position, with edge tests done on two boxes in
 * the view's local space. The drag handlers move the content straight from the press point. Step,
 * run from LateUpdate, takes over when no drag is active and applies spring or inertia, starting
 * from the velocity it measured during the drag. CalculateOffset gives both paths the correction
 * back into the view. Step ends by comparing view, content and position with the last recorded
 * ones and raises onValueChanged when they differ.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/SmoothDamp.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {r.min(), r.max()};
}

// Takes the minimum and maximum over the four transformed corners, so content rotated or scaled
// relative to the view still gets an axis-aligned box. Without a view or content the result is an
// empty box at the origin.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    if (!view || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix2D toView = view->worldToLocalMatrix();
    Vector2 lo = toView.Apply(corners[0]), hi = lo;
    for (const Vector3& w : corners) {
        Vector2 p = toView.Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Bounds view_ = viewBounds();
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f, pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = At(view_.size(), a) - At(size, a);
        if (excess <= 0) continue;
        // Shifts the centre so the widened box keeps the pivot side in place. With a view 100 wide
        // and content at 0..40, excess is 60: pivot 0 moves the centre from 20 to 50 and gives
        // 0..100, while pivot 1 moves it to -10 and gives -60..40.
        At(centre, a) -= excess * (At(pivot, a) - 0.5f);
        At(size, a) = At(view_.size(), a);
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = viewBounds(), cont = contentBounds();
    if (horizontal) {
        float minOffset = view.min.x - (cont.min.x + delta.x);
        float maxOffset = view.max.x - (cont.max.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.min.y - (cont.min.y + delta.y);
        float maxOffset = view.max.y - (cont.max.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

ScrollRect* ScrollRect::CreateView(const std::string& name, Transform* parent, Vector2 size, bool horizontal) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->set_sizeDelta(size);
    go->AddComponent<Image>()->set_color(Color::clear());
    go->AddComponent<RectMask2D>();
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    RectTransform* content = GameObject::CreateUI("Content", go->transform())->rectTransform();
    content->set_sizeDelta(size);
    scroll->set_content(content);
    return scroll;
}

// The result keeps the sign of the overstretch and approaches viewSize without reaching it. For a
// view of 100, pulling 100 past the edge gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->set_anchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view = viewBounds(), cont = contentBounds();
    float hidden = cont.size().x - view.size().x;
    // With nothing to scroll the division below would be by zero or nearly so; the answer is then
    // just which side of the view's edge the content starts on.
    if (hidden <= 0.001f) return view.min.x > cont.min.x ? 1.0f : 0.0f;
    return (view.min.x - cont.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view = viewBounds(), cont = contentBounds();
    float hidden = cont.size().y - view.size().y;
    if (hidden <= 0.001f) return view.min.y > cont.min.y ? 1.0f : 0.0f;
    return (view.min.y - cont.min.y) / hidden;
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Works on the difference between the wanted and the current content edge, so the anchors and
// pivot need not be known. With the view at 0..100 and content 300 wide, value 0.5 wants the
// content's minimum at -100. Moves of 0.01 or less are dropped and leave the velocity alone; a
// real move clears it on this axis so inertia does not carry the content away.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Bounds view = viewBounds(), cont = contentBounds();
    float hidden = At(cont.size(), axis) - At(view.size(), axis);
    float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 pos = c->anchoredPosition();
    float next = At(pos, axis) + wantedMin - At(cont.min, axis);
    if (std::abs(At(pos, axis) - next) <= 0.01f) return;
    At(pos, axis) = next;
    c->set_anchoredPosition(pos);
    At(velocity_, axis) = 0;
}

void ScrollRect::YieldDrag() {
    dragging_ = false;
    yielded_ = true;
}

// A press stops any glide at once, before a drag is recognised, and lifts the block left by
// YieldDrag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
    yielded_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (yielded_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    if (!view || !content_) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, pointerStartLocal_)) return;
    // Later drag events are measured from this pair of start points rather than from the previous
    // event, so errors do not add up.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    Vector2 local;
    if (!view || !c || !RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, local)) return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // First puts the content exactly on the edge; the elastic branch then lets it out again by the
    // damped distance. The offset points back into the view, so subtracting its rubber value moves
    // outwards.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = viewBounds().size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Forgetting the last record keeps the first step after re-enabling from measuring a velocity
    // across the gap or raising an event.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

// The order matters: move the content, measure the drag velocity against the previous position,
// and only then overwrite that record.
void ScrollRect::Step(float dt) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (!AxisEnabled(a)) {
                At(velocity_, a) = 0;
                continue;
            }
            // Outside the edges the spring replaces inertia on this axis, but it starts from the
            // current velocity, so a fling runs into the edge without a jolt.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                float from = At(position, a);
                At(position, a) = math::SmoothDamp(from, from + At(offset, a), speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second. Speeds below 1 become 0 so
                // the movement ends.
                float v = At(velocity_, a) * std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                At(velocity_, a) = v;
                At(position, a) += v * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the latest speed, about 16% per frame at dt 0.016, so one uneven frame
        // does not decide the fling and holding still before release lets the speed fade.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    Bounds view = viewBounds(), cont = contentBounds();
    Vector2 position = c->anchoredPosition();
    if (!hasPrev_ || view != prevView_ || cont != prevContent_ || position != prevPosition_) {
        // The first pass only records the state; there is nothing earlier to compare it with.
        bool notify = hasPrev_;
        hasPrev_ = true;
        prevView_ = view;
        prevContent_ = cont;
        prevPosition_ = position;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
