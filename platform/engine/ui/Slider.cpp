/*
 * Keeps a clamped value and mirrors it into the anchors or fill amount of two optional rects.
 * Pointer input becomes a fraction along the container, then a value, and passes through Set,
 * which stores it, refreshes the visuals and raises the event in that order. Range setters go
 * through Set as well, so a value pushed by a new limit is reported.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse, which std::clamp does not accept, so they are sorted
    // here. The Lerp in set_normalizedValue keeps their order: from 10 to 0, a fraction of 0.25
    // gives 7.5.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    return math::InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float t) { set_value(math::Lerp(min_, max_, math::Clamp01(t))); }

void Slider::set_minValue(float v) {
    if (min_ == v) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has moved: value 5
    // in 0..10 sits at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (max_ == v) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    if (whole_ == v) return;
    whole_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fill_.get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->set_fillAmount(t);
        } else {
            Vector2 lo{0, 0}, hi{1, 1};
            float& from = a == 0 ? lo.x : lo.y;
            float& to = a == 0 ? hi.x : hi.y;
            // A reversed fill grows from the far end: at t = 0.3 it is anchored from 0.7 to 1
            // instead of 0 to 0.3.
            if (reversed()) from = 1 - t;
            else to = t;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handle_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float pos = reversed() ? 1 - t : t;
        if (a == 0) lo.x = hi.x = pos;
        else lo.y = hi.y = pos;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The value follows the pointer across the handle's (else the fill's) container.
    RectTransform* moving = handle_ ? handle_.get() : fill_.get();
    // The container is the parent, not the moving rect itself, whose anchors change with the
    // value.
    auto* area = moving ? dynamic_cast<RectTransform*>(moving->parent()) : nullptr;
    if (!area) return;
    Rect r = area->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, local)) return;
    // Local points are relative to the pivot, so the rect's origin is subtracted. A point 50 into
    // a container 200 wide gives 0.25, or 0.75 when reversed.
    float along = axis() == 0 ? local.x - r.x : local.y - r.y;
    float t = math::Clamp01(along / length);
    set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call comes first so that selection and the pressed state are updated before
    // listeners hear of a new value.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

}  // namespace engine
