#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Behaviour::enabledFlag() const { return enabledFlag_; }

void Behaviour::set_enabled(bool value) {
    if (enabledFlag_ == value) return;
    enabledFlag_ = value;
    if (gameObject() && !destroyed_) Engine::Current().OnBehaviourEnabledChanged(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace engine
