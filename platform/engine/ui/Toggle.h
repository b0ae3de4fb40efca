#pragma once
// An on/off switch. A click flips isOn (a group may refuse to switch its last toggle off);
// `graphic` (the check mark) is enabled exactly while on.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const;
    void set_graphic(Graphic* g);
    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (with their notifications).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, one toggle must be on: the first one is turned on when none is.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
