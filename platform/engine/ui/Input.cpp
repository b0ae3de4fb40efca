/*
 * Keeps one process-wide pointer and key state that writers update and game code polls. BeginFrame
 * must run before a frame's events are written: it clears the one-frame flags and would otherwise
 * erase them unread. The held flag and position carry over between frames.
 */
#include "platform/engine/ui/Input.h"

namespace engine {
namespace {

struct PointerState {
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    Vector2 position;
    Vector2 frameStart;  // position when the frame began, for the touch delta
    bool movedThisFrame = false;
    KeyCode keyDown = KeyCode::None;  // only the back key is a key here
    std::string typed;
};

PointerState& State() {
    static PointerState s;
    return s;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().downThisFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().upThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
Vector3 Input::mousePosition() { return {State().position.x, State().position.y, 0}; }

// Still 1 in the release frame, so that a poller can read the Ended phase.
int Input::touchCount() {
    const PointerState& s = State();
    return s.held || s.upThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const PointerState& s = State();
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.position;
    // Covers all moves of the frame together: from 10 to 14 to 20 gives 10.
    t.deltaPosition = s.position - s.frameStart;
    // Began is tested first, so a press and release within one frame read as Began.
    if (s.downThisFrame) t.phase = TouchPhase::Began;
    else if (s.upThisFrame) t.phase = TouchPhase::Ended;
    else t.phase = s.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(KeyCode key) {
    if (key == KeyCode::Mouse0) return State().downThisFrame;
    // keyDown is None when no key was pressed, so without the first test asking for None would
    // return true.
    return key != KeyCode::None && State().keyDown == key;
}

bool Input::GetKey(KeyCode key) {
    if (key == KeyCode::Mouse0) return State().held;
    // Keys are reported as presses only: held for the frame they went down.
    return GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    if (key == KeyCode::Mouse0) return State().upThisFrame;
    return GetKeyDown(key);
}

bool Input::anyKeyDown() { return State().downThisFrame || State().keyDown != KeyCode::None; }
const std::string& Input::inputString() { return State().typed; }

void Input::BeginFrame() {
    PointerState& s = State();
    s.downThisFrame = false;
    s.upThisFrame = false;
    s.movedThisFrame = false;
    s.frameStart = s.position;
    s.keyDown = KeyCode::None;
    s.typed.clear();
}

void Input::PointerDown(Vector2 p) {
    PointerState& s = State();
    s.position = p;
    s.held = true;
    s.downThisFrame = true;
}

void Input::PointerMove(Vector2 p) {
    PointerState& s = State();
    // Stays set for the frame even if the pointer returns to where it started.
    if (s.position != p) s.movedThisFrame = true;
    s.position = p;
}

void Input::PointerUp(Vector2 p) {
    PointerState& s = State();
    // A release without a press is dropped, so it neither moves the pointer nor reports an up.
    if (!s.held) return;
    s.position = p;
    s.held = false;
    s.upThisFrame = true;
}

// Holds one key per frame; a later press replaces an earlier one.
void Input::KeyPressed(KeyCode key) { State().keyDown = key; }
void Input::Typed(const std::string& text) { State().typed += text; }
void Input::Reset() { State() = PointerState{}; }

}  // namespace engine
