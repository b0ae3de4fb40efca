#pragma once
// Owns the Box2D world of one engine. Each fixed step: transforms that moved are pushed to
// their bodies, the world steps, moving bodies write their pose back, and the contacts
// that began (and the trigger overlaps that ended) are delivered to the objects involved.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Collider2D;

class Physics2DSystem : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vector2 kDefaultGravity{0, -9.81f};

    Physics2DSystem();
    ~Physics2DSystem() override;

    // The current engine's system, or null when none was installed.
    static Physics2DSystem* Find();
    // The current engine's system, installed when missing.
    static Physics2DSystem& Require();

    void FixedStep(float dt) override;
    void ObjectDestroyed(GameObject* go) override;

    Vector2 gravity() const;
    void set_gravity(Vector2 g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Pushes every pending transform, shape and body change into the world now.
    void SyncTransforms();
    // Colliders whose simulated shape contains the point, in creation order.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = ~0u);
    bool isStepping() const;
    // Bodies in the world, own static bodies of bodiless colliders included.
    int bodyCount() const;

    // Component hooks.
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // Applies a body's pending changes when the world allows it.
    void Flush(Rigidbody2D* rb);

    struct Listener;

private:
    // A contact that began, or a trigger overlap that ended, waiting for delivery.
    struct ContactEvent {
        bool begin = true;
        uint64_t batch = 0;  // events from earlier steps (or between steps) go first
        Ref<Collider2D> a, b;  // a has the lower instance id
        Ref<Rigidbody2D> rbA, rbB;
        int idA = 0, idB = 0;
        bool trigger = false;
        Vector2 velocityA, velocityB;
        std::vector<Vector2> points;
        std::vector<float> separations;
        Vector2 normal;  // from a to b
    };
    // A body whose velocity is bent for one step (axis freezes, MovePosition).
    struct StepRecord {
        Rigidbody2D* rb;
        Vector2 start;
        Vector2 velocity;
        float angularVelocity;
    };

    void CreateBody(Rigidbody2D* rb);
    void DestroyBodyOf(Rigidbody2D* rb);
    void DestroyWorldBody(b2Body* body);
    void DestroyQueued();
    void ApplyPending(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    Rigidbody2D* ResolveBody(const Collider2D* c) const;
    void Attach(Collider2D* c, Rigidbody2D* rb);
    void Detach(Collider2D* c);
    void UpdateShape(Collider2D* c);
    void CreateFixture(Collider2D* c);
    void DestroyFixture(Collider2D* c);
    void PrepareMoves(float dt);
    void FinishMoves();
    void WriteBack();
    void Deliver();
    void DeliverBegin(const ContactEvent& e);
    void DeliverEnd(const ContactEvent& e);
    void Queue(ContactEvent e, Collider2D* a, Collider2D* b);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Removed while the world was stepping; destroyed right after the step.
    std::vector<b2Body*> deadBodies_;
    std::vector<std::pair<b2Body*, b2Fixture*>> deadFixtures_;
    std::vector<ContactEvent> events_;
    uint64_t batch_ = 0;
    std::vector<StepRecord> stepRecords_;
    std::array<uint32_t, 32> collisionMask_{};  // bit set = the two layers ignore each other
    uint64_t generation_ = 1;  // bumped whenever a rigidbody joins or leaves

    friend struct Listener;
};

}  // namespace engine
