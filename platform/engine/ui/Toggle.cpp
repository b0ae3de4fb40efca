/*
 * Keeps a switch's state, its graphic and its group in step. Clicks and both setters go through
 * Toggle::Set, which asks the group whether switching off is allowed and tells it about switching
 * on. The group then turns its other members off directly, without going back through Set.
 * Enabling a toggle registers it with its group and disabling removes it.
 */
#include "platform/engine/ui/Toggle.h"

#include <algorithm>

#include "platform/engine/ui/Graphic.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers its group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The last toggle of a group without switch-off stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff) {
        bool othersOn = false;
        // This toggle still counts as on here, so it has to be left out of the search.
        for (Toggle* t : g->ActiveToggles()) othersOn |= t != this;
        if (!othersOn) return;
    }
    // Stored before the group is told, and the own callback comes last: switching from A to B
    // reports A off, then B on, with both states already final.
    isOn_ = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->set_enabled(isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& r : toggles_) if (r.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Callbacks may register or unregister toggles, so the loop walks a copy.
    std::vector<Ref<Toggle>> copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_) if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle; callbacks
    // run while it is lifted.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = toggles_;
    for (auto& r : copy) if (Toggle* t = r.get()) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn() || toggles_.empty()) return;
    if (Toggle* first = toggles_.front().get()) first->set_isOn(true);
}

}  // namespace engine
