/*
 * Forwards scene-wide physics calls to the current engine's physics system. Reads and queries look
 * the system up without creating it and return a default or empty result when there is none.
 * Changing a setting creates the system, so that the value is kept.
 */
#include "platform/engine/physics/Physics2D.h"

#include "platform/engine/physics/Physics2DSystem.h"

namespace engine {

Vector2 Physics2D::gravity() {
    Physics2DSystem* s = Physics2DSystem::Find();
    return s ? s->gravity() : Physics2DSystem::kDefaultGravity;
}

void Physics2D::set_gravity(Vector2 g) { Physics2DSystem::Require().set_gravity(g); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics2DSystem::Require().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    Physics2DSystem* s = Physics2DSystem::Find();
    return s && s->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    if (Physics2DSystem* s = Physics2DSystem::Find()) s->SyncTransforms();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    // The list comes sorted by instance id, so the front is the lowest id.
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    Physics2DSystem* s = Physics2DSystem::Find();
    return s ? s->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

}  // namespace engine
