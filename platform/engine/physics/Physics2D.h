#pragma once
// Scene-wide 2D physics settings and queries, addressed to the current engine's world.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kLayerCount = 32;

    static Vector2 gravity();
    static void set_gravity(Vector2 g);
    // Layers that ignore each other make no contacts; layers come from GameObject::layer().
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Pushes transform changes made since the last fixed step into the world now.
    static void SyncTransforms();
    // The first (oldest) collider whose shape contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ~0u);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = ~0u);
};

}  // namespace engine
