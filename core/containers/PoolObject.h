#pragma once
#include <functional>

#include "core/containers/IPoolable.h"
#include "platform/engine/Component.h"

// The plain pooled component: its object goes back to its pool whenever it is deactivated.
class PoolObject : public engine::Behaviour, public IPoolable<PoolObject> {
public:
    void Initialize(std::function<void(PoolObject*)> returnAction) override { returnAction_ = std::move(returnAction); }
    void OnDisable() override;

private:
    std::function<void(PoolObject*)> returnAction_;
};
