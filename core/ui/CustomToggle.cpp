/*
 * Looks up the parts of a switch in Awake, then gives the effect circle its resting colour in
 * Start.
 */
#include "core/ui/CustomToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Toggle.h"

void CustomToggle::Awake() {
    _toggle = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>());
    _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    // Without a child there is no circle to fetch; _effectCircle stays empty and Start skips it.
    if (toggleSwitch && toggleSwitch->transform()->childCount() > 0) {
        _effectCircle = engine::Ref<engine::Image>(toggleSwitch->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>());
    }
    // Black at 10% opacity; the inactive colour is fully transparent.
    _activeColor = engine::Color(0, 0, 0, 0.1f);
    _inactiveColor = engine::Color(0, 0, 0, 0);
}

void CustomToggle::Start() {
    if (_effectCircle) _effectCircle->set_color(_inactiveColor);
}
