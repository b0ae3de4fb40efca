#include "platform/engine/physics/Physics.h"

#include "platform/engine/physics/SystemLookup.h"

namespace engine {

void InstallPhysics(Engine& engine) {
    InstallSystem<Physics2DSystem>(engine);
    InstallSystem<BreakPieceSystem>(engine);
}

}  // namespace engine
