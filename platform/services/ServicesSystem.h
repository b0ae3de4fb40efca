#pragma once
// Plugs the stand-ins into the frame loop: engine.AddSystem(std::make_shared<ServicesSystem>()).
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"

namespace engine::services {

class ServicesSystem : public EngineSystem {
public:
    void Update(float, float unscaledDt) override { Services::Get().Tick(unscaledDt); }
};

}  // namespace engine::services
