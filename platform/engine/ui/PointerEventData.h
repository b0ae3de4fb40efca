#pragma once
// What a pointer event carries to its handlers. Positions are screen points: pixels with
// the origin at the bottom-left and y up, like Input::mousePosition.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // now
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the current press started
    int clickCount = 0;
    float clickTime = 0;    // unscaled time of the last press
    bool useDragThreshold = true;
    bool dragging = false;
    bool eligibleForClick = false;

    // Objects are held weakly: a press may outlive the object it started on.
    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    GameObject* pointerPress() const { return pointerPress_.get(); }
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    GameObject* lastPress() const { return lastPress_.get(); }
    // The object the last raycast hit (null when it hit nothing).
    GameObject* pointerCurrentRaycast() const { return currentRaycast_.get(); }

    void set_pointerEnter(GameObject* go) { pointerEnter_ = go; }
    void set_pointerPress(GameObject* go) {
        if (pointerPress_.get() != go) lastPress_ = pointerPress_;
        pointerPress_ = go;
    }
    void set_rawPointerPress(GameObject* go) { rawPointerPress_ = go; }
    // A handler may hand the rest of a drag to another object (see DragForwarder).
    void set_pointerDrag(GameObject* go) { pointerDrag_ = go; }
    void set_pointerCurrentRaycast(GameObject* go) { currentRaycast_ = go; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

private:
    Ref<GameObject> pointerEnter_;
    Ref<GameObject> pointerPress_;
    Ref<GameObject> rawPointerPress_;
    Ref<GameObject> pointerDrag_;
    Ref<GameObject> lastPress_;
    Ref<GameObject> currentRaycast_;
};

}  // namespace engine
