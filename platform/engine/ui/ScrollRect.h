#pragma once
// A scrolling view: `content` moves inside `viewport` (this object's rect when unset) by
// dragging, with elastic or clamped edges and inertia after release.
//
// Units are the viewport's local units (content is expected to be a child of the viewport).
// normalizedPosition is 0..1 over the scrollable range (x: 0 = left, y: 0 = bottom, 1 = top)
// and goes beyond while the content is pulled past an edge.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds the spring takes back from an overscroll
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;  // the normalized position, whenever content or view moved

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* rt) { content_ = rt; }
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* rt) { viewport_ = rt; }
    RectTransform* viewRect() const;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // In viewport space; content bounds are widened to the view where content is smaller.
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    // How far content must move to sit inside the view after moving by delta (0 = inside).
    Vector2 CalculateOffset(Vector2 delta) const;
    // Moves content (only along enabled axes).
    void SetContentAnchoredPosition(Vector2 position);

    // Gives up the drag in progress, for a handler that passes it to another scroll view;
    // further drag calls are ignored until the next press.
    void YieldDrag();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    // A scroll view ready for content: `size` rect with a see-through image (so drags on empty
    // parts reach it), a RectMask2D and a child "Content" set as content.
    static ScrollRect* CreateView(const std::string& name, Transform* parent, Vector2 size, bool horizontal);

    // Offset applied while dragging past an edge: resistance grows with the distance.
    static float RubberDelta(float overStretching, float viewSize);

private:
    void SetNormalizedPosition(float value, int axis);
    void Step(float dt);
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    bool yielded_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool hasPrev_ = false;
    Vector2 prevPosition_;
    Bounds prevView_, prevContent_;
};

}  // namespace engine
