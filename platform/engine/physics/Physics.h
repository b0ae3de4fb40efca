#pragma once
// Everything the game uses of physics: 2D bodies and colliders, their settings and queries,
// and the break-piece motion. The app host calls InstallPhysics once per engine.
#include "platform/engine/Engine.h"
#include "platform/engine/physics/BreakPiece.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Physics2DSystem.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

// Adds the 2D physics and break-piece systems to `engine` (once; later calls do nothing).
// Components that need them install them on their own as well, at the end of the list.
void InstallPhysics(Engine& engine);

}  // namespace engine
