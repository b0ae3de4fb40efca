/*
 * Runs a Box2D world for one engine's rigid bodies and colliders. A fixed step pushes changed
 * transforms and queued settings into the world, steps it, writes the poses back and only then
 * calls the components' contact callbacks. Transform versions tell outside moves from the system's
 * own writes, and a generation counter tells colliders when to look for their body again. Box2D
 * must not be altered while it is stepping, so changes arriving then wait in lists or dirty flags
 * until it is unlocked.
 */
#include "platform/engine/physics/Physics2DSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <tuple>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Null once the collider has let go of a fixture that still waits for destruction, so callers
// check it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct Pose {
    Vector2 position;
    float degrees = 0;
};

Pose WorldPose(const Transform* t) {
    Vector3 p = t->position();
    return {{p.x, p.y}, t->rotationZ()};
}

// Box2D bodies have no scale, so it is left out here; the object's scale then shows up in the
// matrix ComputeShape measures and goes into the shape's size.
Matrix2D WorldToFrame(Pose p) { return Matrix2D::TRS(p.position, p.degrees, {1, 1}).Inverse(); }

void Teleport(b2Body* b, Pose p) {
    b->SetTransform(ToB2(p.position), p.degrees * kDeg2Rad);
    // Setting a transform does not wake a body, and a sleeping one would hang motionless in its
    // new place.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

// Re-registers the body's shapes with the broad phase after a shape was edited in place.
void ResyncShapes(b2Body* b) { b->SetTransform(b->GetPosition(), b->GetAngle()); }

// A sleeping dynamic body has not moved, so WriteBack can skip it. Other bodies are judged by
// their velocity.
bool MovesOnItsOwn(const b2Body* b) {
    if (b->GetType() == b2_dynamicBody) return b->IsAwake();
    return b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0;
}

bool InLayerMask(const Collider2D* c, uint32_t mask) {
    int layer = c->gameObject()->layer();
    // Layers outside 0-31 have no bit in the mask and pass every filter.
    return layer < 0 || layer >= 32 || (mask & (1u << layer)) != 0;
}

// Components that hear about a contact: every component of the collider's object, then
// those of its rigidbody's object when the body sits elsewhere.
std::vector<Ref<Component>> Receivers(Collider2D* self, Rigidbody2D* body) {
    // Collected before the first callback, so components added or removed by a callback do not
    // disturb the loop that calls them.
    std::vector<Ref<Component>> out;
    auto collect = [&out](GameObject* go) {
        for (auto& c : go->components())
            if (c->IsAlive() && c->awoken()) out.emplace_back(c.get());
    };
    collect(self->gameObject());
    // When both sit on one object, collecting again would call each component twice.
    if (body && body->gameObject() != self->gameObject()) collect(body->gameObject());
    return out;
}

// Asked just before each call, since an earlier callback may have destroyed the component or
// deactivated its object.
bool CanReceive(Component* c) { return c && c->gameObject()->activeInHierarchy(); }

}  // namespace

// ---------------- contact listener ----------------

struct Physics2DSystem::Listener : public b2ContactListener, public b2ContactFilter {
    explicit Listener(Physics2DSystem* s) : owner(s) {}
    Physics2DSystem* owner;

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return false;
        // CreateFixture leaves Box2D's own filter data at the defaults, so in practice the layers
        // decide.
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        return owner->LayersCollide(a->gameObject()->layer(), b->gameObject()->layer());
    }

    // Runs while the world is locked, so it only records the contact; Deliver calls the components
    // after the step.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        ContactEvent e;
        // One sensor is enough to make the pair a trigger, and then there are no contact points to
        // read.
        e.trigger = fa->IsSensor() || fb->IsSensor();
        b2WorldManifold wm;
        int count = 0;
        if (!e.trigger) {
            contact->GetWorldManifold(&wm);
            count = contact->GetManifold()->pointCount;
        }
        b2Vec2 at = count > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
        // Taken now because the solver changes these velocities while resolving the contact.
        e.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
        e.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
        if (count > 0) e.normal = FromB2(wm.normal);
        for (int i = 0; i < count; ++i) {
            e.points.push_back(FromB2(wm.points[i]));
            e.separations.push_back(wm.separations[i]);
        }
        owner->Queue(std::move(e), a, b);
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Only the end of a trigger overlap is reported. Box2D also calls this outside a step,
        // when a fixture or body with overlaps is destroyed, so disabling a collider queues its
        // exits.
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        ContactEvent e;
        e.begin = false;
        e.trigger = true;
        owner->Queue(std::move(e), a, b);
    }
};

// ---------------- system ----------------

Physics2DSystem::Physics2DSystem()
    : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))), listener_(std::make_unique<Listener>(this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

Physics2DSystem::~Physics2DSystem() {
    // Components still registered (an engine torn down oddly) must not point into a dead world.
    for (Rigidbody2D* rb : bodies_) { rb->body_ = nullptr; rb->registered_ = false; rb->system_ = nullptr; }
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->body_ = nullptr;
        c->attached_ = nullptr;
        c->registered_ = false;
        c->system_ = nullptr;
    }
    // Done here, while listener_ still exists, because the world holds a plain pointer to it.
    world_.reset();
}

Physics2DSystem* Physics2DSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<Physics2DSystem>() : nullptr;
}
Physics2DSystem& Physics2DSystem::Require() { return Engine::Current().EnsureSystem<Physics2DSystem>(); }

Vector2 Physics2DSystem::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2DSystem::set_gravity(Vector2 g) { world_->SetGravity(ToB2(g)); }
bool Physics2DSystem::isStepping() const { return world_->IsLocked(); }
int Physics2DSystem::bodyCount() const { return world_->GetBodyCount(); }

void Physics2DSystem::FixedStep(float dt) {
    // PrepareMoves divides by dt.
    if (dt <= 0) return;
    SyncTransforms();
    PrepareMoves(dt);
    // Exits queued by the sync above keep the older batch number and are therefore delivered
    // before this step's contacts.
    ++batch_;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    DestroyQueued();
    WriteBack();
    // Comes last, so callbacks see the new poses and find the world unlocked.
    Deliver();
}

// Bodies are synced before colliders, because a collider attaches to its body's Box2D object and
// measures its shape in that body's frame.
void Physics2DSystem::SyncTransforms() {
    if (isStepping()) return;
    DestroyQueued();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        // A body added during a step could not be created then and is made here.
        if (!rb->body_) CreateBody(rb);
        ApplyPending(rb);
        SyncBody(rb);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
}

// ---- layers ----

bool Physics2DSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    // A set bit means the pair is ignored: after ignoring layers 3 and 5, row 3 has bit 5 set and
    // row 5 has bit 3.
    return (collisionMask_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

bool Physics2DSystem::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

void Physics2DSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warningf("[Physics2D] Layer pair ({}, {}) is out of range 0-31.", a, b);
        return;
    }
    // Both rows are written, so the answer does not depend on the order of the two layers.
    auto set = [ignore](uint32_t& row, int bit) {
        if (ignore) row |= 1u << bit;
        else row &= ~(1u << bit);
    };
    set(collisionMask_[static_cast<size_t>(a)], b);
    set(collisionMask_[static_cast<size_t>(b)], a);
    if (isStepping()) return;
    // Box2D filters a pair when its contact is made; without this, pairs already near each other
    // would keep the old answer.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---- registration ----

void Physics2DSystem::Add(Rigidbody2D* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    rb->system_ = this;
    bodies_.push_back(rb);
    // Makes every collider look for its body again at the next sync, since this one may now be the
    // nearest.
    ++generation_;
    if (isStepping()) return;
    CreateBody(rb);
    ApplyPending(rb);
}

void Physics2DSystem::Remove(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    rb->registered_ = false;
    rb->system_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    ++generation_;
    // Colliders on this body are left without one and find another, or get a static body, at the
    // next sync.
    DestroyBodyOf(rb);
}

void Physics2DSystem::Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->system_ = this;
    // Clears what an earlier registration left behind. The Box2D objects are made at the next
    // sync.
    c->attachGeneration_ = 0;
    c->syncedVersion_ = 0;
    c->shapeDirty_ = true;
    colliders_.push_back(c);
}

void Physics2DSystem::Remove(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    c->system_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    Detach(c);
}

void Physics2DSystem::ObjectDestroyed(GameObject* go) {
    // Matches are gathered first because Remove erases from the list being walked.
    std::vector<Rigidbody2D*> rbs;
    for (Rigidbody2D* rb : bodies_) if (rb->gameObject() == go) rbs.push_back(rb);
    for (Rigidbody2D* rb : rbs) Remove(rb);
    std::vector<Collider2D*> cs;
    for (Collider2D* c : colliders_) if (c->gameObject() == go) cs.push_back(c);
    for (Collider2D* c : cs) Remove(c);
}

// ---- bodies ----

void Physics2DSystem::CreateBody(Rigidbody2D* rb) {
    if (rb->body_ || isStepping()) return;
    Pose p = WorldPose(rb->transform());
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    def.position = ToB2(p.position);
    def.angle = p.degrees * kDeg2Rad;
    // The stored velocity may come from an earlier body saved by DestroyBodyOf, so motion survives
    // disabling and enabling.
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    rb->body_ = world_->CreateBody(&def);
    // The body was created at the current pose, so the next sync need not teleport it.
    rb->syncedVersion_ = rb->transform()->version();
    // The definition carried every setting; only queued pushes and sleep requests remain.
    rb->dirty_ &= Rigidbody2D::kSleep | Rigidbody2D::kWake;
    ApplyMass(rb);
}

void Physics2DSystem::DestroyBodyOf(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    // Saves the live velocity for the next body, unless a newer value set by the game is still
    // waiting to be applied.
    if (!(rb->dirty_ & Rigidbody2D::kVelocity)) rb->velocity_ = FromB2(b->GetLinearVelocity());
    if (!(rb->dirty_ & Rigidbody2D::kAngular)) rb->angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
    for (Collider2D* c : colliders_) {
        // Destroying a body frees its fixtures too, so each collider on it must forget its
        // pointers.
        if (c->body_ != b) continue;
        c->fixture_ = nullptr;
        c->body_ = nullptr;
        c->attached_ = nullptr;
        c->shape_ = {};
        c->shapeDirty_ = true;
    }
    rb->body_ = nullptr;
    DestroyWorldBody(b);
}

void Physics2DSystem::DestroyWorldBody(b2Body* b) {
    if (!isStepping()) {
        world_->DestroyBody(b);
        return;
    }
    // The dead body can still report contacts until the step ends; with the pointer cleared the
    // listener ignores them.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    deadBodies_.push_back(b);
}

void Physics2DSystem::DestroyQueued() {
    if (isStepping()) return;
    // Fixtures go first: destroying a body frees its fixtures, and a queued one would then be
    // freed twice.
    for (auto [body, fixture] : deadFixtures_) body->DestroyFixture(fixture);
    deadFixtures_.clear();
    for (b2Body* b : deadBodies_) world_->DestroyBody(b);
    deadBodies_.clear();
}

void Physics2DSystem::Flush(Rigidbody2D* rb) {
    // When the body is missing or the world is locked, the changes stay queued for the next sync.
    if (rb->registered_ && rb->body_ && !isStepping()) ApplyPending(rb);
}

void Physics2DSystem::ApplyPending(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || isStepping()) return;
    uint32_t d = rb->dirty_;
    rb->dirty_ = 0;
    if (d & Rigidbody2D::kType) {
        b->SetType(ToB2(rb->type_));
        // Box2D recomputes the mass from the shapes on a type change, and likewise on a
        // fixed-rotation change, so the wanted mass has to be set again.
        d |= Rigidbody2D::kMass;
    }
    if (d & Rigidbody2D::kConstraints) {
        b->SetFixedRotation(rb->freezeRotation());
        d |= Rigidbody2D::kMass;
    }
    if (d & Rigidbody2D::kMass) ApplyMass(rb);
    if (d & Rigidbody2D::kGravity) b->SetGravityScale(rb->gravityScale_);
    if (d & Rigidbody2D::kDamping) {
        b->SetLinearDamping(rb->drag_);
        b->SetAngularDamping(rb->angularDrag_);
    }
    if (d & Rigidbody2D::kBullet) b->SetBullet(rb->detection_ == CollisionDetectionMode2D::Continuous);
    if (d & Rigidbody2D::kSimulated) b->SetEnabled(rb->simulated_);
    // Velocities are set before the impulses below, which add to them; the other order would erase
    // the impulses. The mass is already up to date, as impulses are divided by it.
    if (d & Rigidbody2D::kVelocity) b->SetLinearVelocity(ToB2(rb->velocity_));
    if (d & Rigidbody2D::kAngular) b->SetAngularVelocity(rb->angularVelocity_ * kDeg2Rad);
    if (rb->pendingImpulse_ != Vector2{}) b->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
    if (rb->pendingForce_ != Vector2{}) b->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
    if (rb->pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
    if (rb->pendingTorque_ != 0) b->ApplyTorque(rb->pendingTorque_, true);
    rb->pendingImpulse_ = rb->pendingForce_ = {};
    rb->pendingAngularImpulse_ = rb->pendingTorque_ = 0;
    // Sleep comes after the pushes, which wake the body, and clears its motion. When both requests
    // are queued, waking wins.
    if (d & Rigidbody2D::kSleep) b->SetAwake(false);
    if (d & Rigidbody2D::kWake) b->SetAwake(true);
}

// The body weighs what its Rigidbody2D says; the solid shapes only decide how that mass is spread.
void Physics2DSystem::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody || isStepping()) return;
    float mass = std::max(rb->mass_, 1e-4f);
    bool solid = false;
    // Triggers have zero density and do not count.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) solid = solid || f->GetDensity() > 0;
    b2MassData md;
    if (solid) {
        // Lets Box2D work out centre and inertia from the shapes at their density, as a base for
        // scaling.
        b->ResetMassData();
        b->GetMassData(&md);
        // Box2D gives and takes inertia about the body's origin, so the share due to the centre's
        // distance is removed before scaling and added back for the new mass. With shape mass 4,
        // inertia 6 and the centre 1 away, the central part is 2; for mass 2 the result is 2 * 0.5
        // + 2 * 1 = 3.
        float cc = b2Dot(md.center, md.center);
        float centralI = md.I - md.mass * cc;
        md.I = centralI * (mass / md.mass) + mass * cc;
        md.mass = mass;
    } else {
        md.mass = mass;
        md.center.SetZero();
        // The inertia of a disc of radius 1, so that a body without solid shapes still turns under
        // torque.
        md.I = 0.5f * mass;
    }
    b->SetMassData(&md);
}

void Physics2DSystem::SyncBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    uint64_t v = rb->transform()->version();
    // WriteBack records the version after its own writes, so a difference means that something
    // else moved the object.
    if (v == rb->syncedVersion_) return;
    Teleport(rb->body_, WorldPose(rb->transform()));
    rb->syncedVersion_ = v;
}

// ---- colliders ----

Rigidbody2D* Physics2DSystem::ResolveBody(const Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            // Disabled bodies and those not created yet are passed over, and the search goes on
            // upwards.
            if (rb && rb->registered_ && rb->body_) return rb;
        }
    }
    return nullptr;
}

void Physics2DSystem::SyncCollider(Collider2D* c) {
    uint64_t v = c->transform()->version();
    bool moved = v != c->syncedVersion_;
    // The walk up the parents is repeated only when the transform or the set of registered bodies
    // has changed.
    if (moved || c->attachGeneration_ != generation_) {
        Rigidbody2D* want = ResolveBody(c);
        c->attachGeneration_ = generation_;
        if (want != c->attached_ || !c->body_) Attach(c, want);
    }
    if (!c->body_) return;
    // Only a collider's own static body follows it here; a shared body is moved by its
    // Rigidbody2D.
    if (c->ownsBody_ && moved) Teleport(c->body_, WorldPose(c->transform()));
    if (c->sensorDirty_) {
        // With the fixture gone and the shape marked dirty, UpdateShape below builds a new one
        // with the right sensor setting.
        DestroyFixture(c);
        c->sensorDirty_ = false;
        c->shapeDirty_ = true;
    }
    if (moved || c->shapeDirty_) UpdateShape(c);
    if (c->materialDirty_ && c->fixture_) {
        c->fixture_->SetFriction(c->friction_);
        c->fixture_->SetRestitution(c->bounciness_);
    }
    // Cleared even without a fixture, since CreateFixture copies both values anyway.
    c->materialDirty_ = false;
    c->syncedVersion_ = v;
}

void Physics2DSystem::Attach(Collider2D* c, Rigidbody2D* rb) {
    Detach(c);
    c->attached_ = rb;
    if (rb) {
        c->body_ = rb->body_;
    } else {
        Pose p = WorldPose(c->transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(p.position);
        def.angle = p.degrees * kDeg2Rad;
        c->body_ = world_->CreateBody(&def);
        c->ownsBody_ = true;
    }
    c->shapeDirty_ = true;
}

void Physics2DSystem::Detach(Collider2D* c) {
    // The fixture goes first, while body_ still tells where it belongs. A body that belongs to a
    // Rigidbody2D is left alone.
    DestroyFixture(c);
    if (c->ownsBody_ && c->body_) DestroyWorldBody(c->body_);
    c->ownsBody_ = false;
    c->body_ = nullptr;
    c->attached_ = nullptr;
}

void Physics2DSystem::UpdateShape(Collider2D* c) {
    Pose frame = c->attached_ ? WorldPose(c->attached_->transform()) : WorldPose(c->transform());
    // The shape is relative to the body: with an unturned body at (10, 0), a collider at (12, 0)
    // without offset gets its centre at (2, 0).
    ColliderShape s = c->ComputeShape(WorldToFrame(frame));
    c->shapeDirty_ = false;
    if (!s.valid) {
        DestroyFixture(c);
        return;
    }
    // A collider moving along with its body ends here, and its contacts are left undisturbed.
    if (c->fixture_ && s.NearlyEquals(c->shape_)) return;
    c->shape_ = s;
    if (!c->fixture_) {
        CreateFixture(c);
        return;
    }
    // Editing in place keeps the fixture and its contacts, so a growing object does not enter the
    // same contact again. The casts hold because a collider class yields one kind of shape, be it
    // circle or box.
    b2Shape* shape = c->fixture_->GetShape();
    if (s.circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ToB2(s.center);
        circle->m_radius = s.radius;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center), s.angle);
    }
    ResyncShapes(c->body_);
    // A changed shape spreads the mass differently.
    if (c->attached_) ApplyMass(c->attached_);
}

void Physics2DSystem::CreateFixture(Collider2D* c) {
    const ColliderShape& s = c->shape_;
    // Locals are enough, because Box2D copies the shape when it creates the fixture.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (s.circle) {
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center), s.angle);
        def.shape = &box;
    }
    def.isSensor = c->isTrigger_;
    def.density = c->isTrigger_ ? 0.0f : 1.0f;  // triggers do not shift the centre of mass
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = c->body_->CreateFixture(&def);
    c->materialDirty_ = false;
    // Adding a shape with density makes Box2D recompute the mass, which is overridden here.
    if (c->attached_) ApplyMass(c->attached_);
}

void Physics2DSystem::DestroyFixture(Collider2D* c) {
    b2Fixture* f = c->fixture_;
    c->fixture_ = nullptr;
    c->shape_ = {};
    if (!f || !c->body_) return;
    if (isStepping()) {
        // The fixture stays in the world until the step ends, and must not lead back to a collider
        // that may be gone by then.
        f->GetUserData().pointer = 0;
        deadFixtures_.emplace_back(c->body_, f);
        return;
    }
    c->body_->DestroyFixture(f);
    // Box2D has just recomputed the mass from the remaining shapes.
    if (c->attached_) ApplyMass(c->attached_);
}

// ---- around the step ----

void Physics2DSystem::PrepareMoves(float dt) {
    // Turns move targets into velocities, so that a body travels to its target within the step and
    // meets what lies between instead of jumping there.
    stepRecords_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody) continue;
        bool freezeX = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
        bool freezeY = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
        if (!freezeX && !freezeY && !rb->hasMoveTarget_ && !rb->hasRotateTarget_) continue;
        // Remembers position and velocities from before the move; FinishMoves restores from them.
        StepRecord r{rb, FromB2(b->GetPosition()), FromB2(b->GetLinearVelocity()), b->GetAngularVelocity()};
        b2Vec2 v = b->GetLinearVelocity();
        // Going from x = 1 to 1.5 in 0.02 s takes a velocity of 25.
        if (rb->hasMoveTarget_) v = ToB2((rb->moveTarget_ - r.start) / dt);
        // Placed after the target, so a frozen axis wins over a requested move.
        if (freezeX) v.x = 0;
        if (freezeY) v.y = 0;
        b->SetLinearVelocity(v);
        if (rb->hasRotateTarget_) b->SetAngularVelocity(math::DeltaAngle(b->GetAngle() * kRad2Deg, rb->rotateTarget_) * kDeg2Rad / dt);
        // Box2D does not move sleeping bodies.
        b->SetAwake(true);
        stepRecords_.push_back(r);
    }
}

void Physics2DSystem::FinishMoves() {
    for (const StepRecord& r : stepRecords_) {
        Rigidbody2D* rb = r.rb;
        b2Body* b = rb->body_;
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        float angle = b->GetAngle();
        b2Vec2 v = b->GetLinearVelocity();
        if (rb->hasMoveTarget_) {
            // Puts the body exactly on its target even if something held it up, and gives back its
            // former velocity, so the move leaves no momentum behind.
            p = ToB2(rb->moveTarget_);
            v = ToB2(r.velocity);
        }
        // A frozen axis returns to where it began, undoing any push from the solver.
        if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) { p.x = r.start.x; v.x = 0; }
        if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) { p.y = r.start.y; v.y = 0; }
        if (rb->hasRotateTarget_) {
            angle = rb->rotateTarget_ * kDeg2Rad;
            b->SetAngularVelocity(r.angularVelocity);
        }
        b->SetTransform(p, angle);
        b->SetLinearVelocity(v);
        // A target lasts for one step.
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    }
    stepRecords_.clear();
}

void Physics2DSystem::WriteBack() {
    std::vector<Rigidbody2D*> moved;
    // Copied out first, because FinishMoves empties the records.
    for (const StepRecord& r : stepRecords_) moved.push_back(r.rb);
    FinishMoves();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        // A kinematic body moved to a target has its old velocity back by now, often zero, and
        // would look still; the list makes sure its pose is written.
        if (!MovesOnItsOwn(b) && std::find(moved.begin(), moved.end(), rb) == moved.end()) continue;
        Transform* t = rb->transform();
        Vector2 p = FromB2(b->GetPosition());
        // Box2D knows no depth, so z is carried over.
        t->set_position({p.x, p.y, t->position().z});
        t->set_rotationZ(b->GetAngle() * kRad2Deg);
        // Keeps the next sync from taking this write for an outside move and teleporting the body.
        rb->syncedVersion_ = t->version();
    }
}

// ---- queries ----

std::vector<Collider2D*> Physics2DSystem::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    SyncTransforms();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The world query compares only bounding boxes, so the exact test is made here.
            if (c && InLayerMask(c, mask) && f->TestPoint(p)) hits.push_back(c);
            return true;
        }
    } q;
    q.p = ToB2(point);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    // Sorted by instance id, since the query's own order depends on Box2D's tree.
    std::sort(q.hits.begin(), q.hits.end(), [](Collider2D* a, Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return q.hits;
}

// ---- delivery ----

// The lower instance id goes first, so delivery does not depend on Box2D's pair order.
void Physics2DSystem::Queue(ContactEvent e, Collider2D* a, Collider2D* b) {
    if (b->GetInstanceID() < a->GetInstanceID()) {
        std::swap(a, b);
        // Velocities and normal belong to a and b, so they are exchanged together with the pair.
        std::swap(e.velocityA, e.velocityB);
        e.normal = -e.normal;
    }
    e.batch = batch_;
    e.a = a;
    e.b = b;
    // Stored now, because the colliders may have been detached by the time of delivery.
    e.rbA = a->attachedRigidbody();
    e.rbB = b->attachedRigidbody();
    // Copied so that sorting need not touch colliders destroyed in the meantime.
    e.idA = a->GetInstanceID();
    e.idB = b->GetInstanceID();
    events_.push_back(std::move(e));
}

void Physics2DSystem::Deliver() {
    auto order = [](const ContactEvent& x, const ContactEvent& y) {
        // Within a batch, events are grouped by pair. !begin is false for an enter, and false
        // sorts first, so a pair's enter comes before its exit.
        return std::tuple(x.batch, x.idA, x.idB, !x.begin) < std::tuple(y.batch, y.idA, y.idB, !y.begin);
    };
    // Callbacks can end more overlaps (by disabling or destroying colliders); those are
    // delivered in the same pass, a few rounds at most.
    for (int round = 0; round < 4 && !events_.empty(); ++round) {
        std::vector<ContactEvent> batch;
        // Leaves events_ empty for what the callbacks queue; that is handled in the next round,
        // and anything beyond the fourth waits for the next step.
        batch.swap(events_);
        ++batch_;
        std::stable_sort(batch.begin(), batch.end(), order);
        for (const ContactEvent& e : batch) {
            if (e.begin) DeliverBegin(e);
            else DeliverEnd(e);
        }
    }
}

void Physics2DSystem::DeliverBegin(const ContactEvent& e) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a.get() : e.b.get();
        // Kept as a reference to the Ref rather than a plain pointer, so that a callback
        // destroying the other collider is noticed before the next call.
        const Ref<Collider2D>& other = side == 0 ? e.b : e.a;
        // If the first side's callbacks destroyed either collider, the second side is not told.
        if (!self || !other) return;
        Rigidbody2D* selfBody = (side == 0 ? e.rbA : e.rbB).get();
        auto receivers = Receivers(self, selfBody);
        if (e.trigger) {
            for (auto& r : receivers)
                if (CanReceive(r.get()) && other) r->OnTriggerEnter2D(other.get());
            continue;
        }
        Collision2D col;
        col.collider = other.get();
        col.otherCollider = self;
        col.rigidbody = (side == 0 ? e.rbB : e.rbA).get();
        col.otherRigidbody = selfBody;
        col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : col.collider->gameObject();
        col.transform = col.gameObject->transform();
        // Box2D's normal points from a to b; each receiver gets it pointing at itself.
        Vector2 normal = side == 0 ? -e.normal : e.normal;
        for (size_t i = 0; i < e.points.size(); ++i) col.contacts.push_back({e.points[i], normal, e.separations[i]});
        // With A moving at 3 and B at 1 along x, A is told 2 and B is told -2.
        col.relativeVelocity = side == 0 ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
        for (auto& r : receivers) {
            // col holds plain pointers to the other side, which must not be passed on once that
            // collider is gone.
            if (!other) break;
            if (CanReceive(r.get())) r->OnCollisionEnter2D(col);
        }
    }
}

void Physics2DSystem::DeliverEnd(const ContactEvent& e) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a.get() : e.b.get();
        const Ref<Collider2D>& other = side == 0 ? e.b : e.a;
        // An exit is delivered only while both colliders exist, as the callback receives the other
        // one.
        if (!self || !other) return;
        auto receivers = Receivers(self, (side == 0 ? e.rbA : e.rbB).get());
        for (auto& r : receivers)
            if (CanReceive(r.get()) && other) r->OnTriggerExit2D(other.get());
    }
}

}  // namespace engine
