// One frame of one fixed step for the two physics-heavy situations of play: a wave board
// full of knives with one in flight, and the fruit ring crossed by flying knives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/Physics.h"

using namespace engine;

namespace {

// Seconds of game time given to each Step call here: 0.02 is 50 steps a second.
constexpr double kFixed = 0.02;

// Sends a knife back to its start when it strikes something or leaves the top.
class Recycler : public Behaviour {
public:
    // A world position, since Reset applies it with set_position.
    Vector3 start;
    float speed = 20;
    // Restores position, rotation, velocity and spin together, because a collision can change all
    // four and later flights would then differ. It needs a Rigidbody2D on the same object, which
    // Knife adds before Flying calls this.
    void Reset() {
        transform()->set_position(start);
        transform()->set_rotationZ(0);
        auto* rb = GetComponent<Rigidbody2D>();
        rb->set_velocity({0, speed});
        rb->set_angularVelocity(0);
    }
    void FixedUpdate() override {
        // Catches knives that hit nothing. From y = -3 at 20 units a second a knife climbs 0.4 a
        // step, so it needs 23 steps to pass 6.
        if (transform()->position().y > 6) Reset();
    }
    void OnCollisionEnter2D(const Collision2D&) override { Reset(); }
};

// Builds a knife pointing along its local +y: two solid boxes in a row and a small trigger box at
// the tip. Position and rotation are local to the parent, or world values when the parent is null.
GameObject* Knife(const std::string& name, Transform* parent, Vector3 pos, float rotZ, RigidbodyType2D type) {
    GameObject* knife = GameObject::Create(name, parent);
    knife->set_tag("Knife");
    knife->transform()->set_localPosition(pos);
    knife->transform()->set_localRotationZ(rotZ);
    auto* rb = knife->AddComponent<Rigidbody2D>();
    rb->set_bodyType(type);
    rb->set_gravityScale(0);
    // At 20 units a second a knife moves 0.4 in one step, more than half the length of its upper
    // box, so contacts are also looked for between the two positions.
    rb->set_collisionDetectionMode(CollisionDetectionMode2D::Continuous);
    knife->AddComponent<BoxCollider2D>()->set_size({0.15f, 0.6f});
    auto* handle = knife->AddComponent<BoxCollider2D>();
    handle->set_size({0.12f, 0.4f});
    // The upper box ends at y = -0.3 and this one spans -0.7 to -0.3, so the two meet without a
    // gap.
    handle->set_offset({0, -0.5f});
    GameObject* cutter = GameObject::Create("AppleCut", knife->transform());
    cutter->set_tag("AppleCut");
    // The trigger spans y 0.2 to 0.4 and so reaches 0.1 beyond the solid tip, touching an apple
    // before the blade does.
    cutter->transform()->set_localPosition({0, 0.3f, 0});
    auto* cut = cutter->AddComponent<BoxCollider2D>();
    cut->set_size({0.2f, 0.2f});
    cut->set_isTrigger(true);
    return knife;
}

GameObject* Flying(const std::string& name, Vector3 start, float speed) {
    GameObject* knife = Knife(name, nullptr, start, 0, RigidbodyType2D::Dynamic);
    auto* r = knife->AddComponent<Recycler>();
    r->start = start;
    r->speed = speed;
    // Called after start and speed are filled in, because it reads both to launch the knife.
    r->Reset();
    return knife;
}

// The sine is negated, so angles run clockwise from the right: 90 degrees gives (0, -distance),
// the bottom of the board.
Vector3 OnRim(float degrees, float distance) {
    float a = degrees * kDeg2Rad;
    return {std::cos(a) * distance, -std::sin(a) * distance, 0};
}

void BM_PhysicsBoardWith16Knives(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallPhysics(engine);
    GameObject* board = GameObject::Create("Board");
    board->set_tag("Wood");
    board->transform()->set_position({0, 3, 0});
    board->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
    board->AddComponent<CircleCollider2D>()->set_radius(1);
    for (int i = 0; i < 16; ++i) {
        float angle = 22.5f * static_cast<float>(i);
        // The rotation 90 - angle turns the tip towards the board's centre: at angle 0 the knife
        // sits on the right and +y turns to point left. The distance of 1.3 less the 0.3 to the
        // tip leaves the tip on the rim, at radius 1.
        Knife("Stuck" + std::to_string(i), board->transform(), OnRim(angle, 1.3f), 90 - angle, RigidbodyType2D::Kinematic);
    }
    // Each apple sits halfway between two knives: 11.25 lies between 0 and 22.5, and 191.25
    // between 180 and 202.5.
    for (float angle : {11.25f, 191.25f}) {
        GameObject* apple = GameObject::Create("Apple", board->transform());
        apple->set_tag("Apple");
        apple->transform()->set_localPosition(OnRim(angle, 1.28f));
        apple->transform()->set_localScale({0.32f, 0.32f, 1});
        apple->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
        auto* c = apple->AddComponent<CircleCollider2D>();
        c->set_radius(0.5f);
        c->set_isTrigger(true);
    }
    Flying("Thrown", {0, -3, 0}, 20);
    // One untimed step, so the first frame after the scene is built is not measured.
    engine.Step(kFixed);

    float turn = 0;
    for (auto _ : state) {
        // Two degrees a frame, a full turn in 180 frames. The stuck knives and apples are children
        // of the board and turn with it.
        board->transform()->set_localRotationZ(turn += 2);
        engine.Step(kFixed);
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_PhysicsBoardWith16Knives);

// Moves the fruit along the ring and wraps it behind the leftmost one, as the fruit mode does.
class RingFruit : public Behaviour {
public:
    float speed = 3;
    // One spacing past the last fruit's start: -5.6 + 15 * 0.7 = 4.9. Edge and span must follow
    // the count and spacing used to build the ring, or gaps appear.
    float rightEdge = 4.9f;
    float span = 15 * 0.7f;
    void FixedUpdate() override {
        Vector3 p = transform()->localPosition();
        p.x += speed * Time::fixedDeltaTime();
        // Subtracting the span keeps the overshoot, so the spacing holds: the last fruit goes from
        // 4.2 to 4.92 in 12 steps and reappears at -5.58.
        if (p.x >= rightEdge) p.x -= span;
        transform()->set_localPosition(p);
    }
};

void BM_PhysicsFruitRing(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallPhysics(engine);
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->set_position({0, 2, 0});
    for (int i = 0; i < 15; ++i) {
        GameObject* fruit = GameObject::Create("Fruit" + std::to_string(i), ring->transform());
        fruit->set_tag("Orange");
        fruit->transform()->set_localPosition({-5.6f + 0.7f * static_cast<float>(i), 0, 0});
        fruit->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
        auto* c = fruit->AddComponent<CircleCollider2D>();
        c->set_radius(0.3f);
        // As triggers the fruit let the knives through, so a knife flies on until it passes the
        // height limit in Recycler.
        c->set_isTrigger(true);
        fruit->AddComponent<RingFruit>();
    }
    // Ten knives one unit apart, from x = -4.5 to 4.5, each starting 0.4 lower than the one
    // before, so they reach the ring at different times.
    for (int i = 0; i < 10; ++i)
        Flying("Knife" + std::to_string(i), {-4.5f + static_cast<float>(i), -3.0f - 0.4f * static_cast<float>(i), 0}, 15);
    engine.Step(kFixed);

    for (auto _ : state) engine.Step(kFixed);
    Log::SetQuiet(false);
}
BENCHMARK(BM_PhysicsFruitRing);

}  // namespace
