#pragma once
// A value between minValue and maxValue, shown by a fill rect (anchored from the start to the
// value; a Filled image gets the fill amount instead) and a handle rect (anchored at the
// value). Pressing or dragging on the slider sets the value when interactable.
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float t);
    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void set_wholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);

    RectTransform* fillRect() const { return fill_.get(); }
    void set_fillRect(RectTransform* rt);
    RectTransform* handleRect() const { return handle_.get(); }
    void set_handleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
