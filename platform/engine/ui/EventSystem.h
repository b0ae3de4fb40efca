#pragma once
// Sends pointer events to the topmost object under the pointer: UI first (canvases by
// sorting order, then hierarchy order, later siblings on top; only graphics that take
// raycasts), then world objects with a PointerTarget2D. A full-screen popup panel that takes
// raycasts therefore blocks everything under it.
//
// One pointer, handled like a touch: enter on press, exit on release. Positions are screen
// points (y up). Owned by the InputSystem, which feeds it in PreUpdate.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEventData.h"

namespace engine {

class EventSystem {
public:
    // The current engine's event system (its InputSystem is installed when missing).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer was over a UI element that takes raycasts at its last event.
    bool IsPointerOverGameObject() const { return overUI_; }

    // Movement from the press before a drag starts, in pixels at a 960-pixel-high screen;
    // scaled with the screen height so a finger on a large screen needs the same travel.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void set_pixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }
    float dragThreshold() const;

    // Topmost object under a screen point, or null.
    GameObject* RaycastUI(Vector2 screenPoint) const;
    GameObject* RaycastWorld(Vector2 screenPoint) const;
    GameObject* Raycast(Vector2 screenPoint) const;

    const PointerEventData& pointerData() const { return data_; }
    bool pointerHeld() const { return held_; }

    // Pointer input, screen points.
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    // Ends a press without a click (focus lost, scene change).
    void CancelPointer();

private:
    void Track(Vector2 screenPoint);
    void EnterExit(GameObject* newEnter);
    void ExitAll();
    void ProcessDrag();
    void EndPress();
    void DeselectIfSelectionChanged(GameObject* current);

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool held_ = false;
    bool overUI_ = false;
    int pixelDragThreshold_ = 10;
};

}  // namespace engine
