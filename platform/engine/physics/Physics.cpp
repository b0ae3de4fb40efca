/*
 * Installs the 2D physics system and the break-piece system on an engine.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/Engine.h"

namespace engine {

void InstallPhysics(Engine& engine) {
    engine.EnsureSystem<Physics2DSystem>();
    engine.EnsureSystem<BreakPieceSystem>();
}

}  // namespace engine
