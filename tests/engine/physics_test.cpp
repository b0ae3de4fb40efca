/*
 * Steps a physics world in fixed ticks and checks which contact callbacks arrive, in what order,
 * and where bodies and collider shapes end up. A typical test builds tagged objects through the
 * fixture's helpers, moves them by impulse, velocity or transform, steps the engine, and reads the
 * strings that ContactLog collected. A transform changed by hand is followed by a step before the
 * result is queried. The break piece tests at the end make their own engine and check
 * three-dimensional motion and rotation without contacts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/Physics.h"

using namespace engine;

namespace {

// Records every contact call its object receives.
class ContactLog : public Behaviour {
public:
    // An entry is the kind of call, a colon and the other side's tag, in order of delivery. It is
    // written before the hook runs, so the call is counted whatever the hook then does.
    std::vector<std::string> events;
    std::function<void(const Collision2D&)> onCollision;
    std::function<void(Collider2D*)> onTrigger;

    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("enter:" + c.gameObject->tag());
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back("trigger:" + other->tag());
        if (onTrigger) onTrigger(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("exit:" + other->tag()); }
};

// Fifty steps make one second, which the expected distances and angles below rely on.
constexpr double kFixed = 0.02;

class Physics : public ::testing::Test {
protected:
    Physics() { InstallPhysics(engine); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFixed);
    }
    // The condition is tested before a step, so one that already holds costs none. Reaching the
    // limit ends the loop silently, so callers must check the outcome themselves.
    void StepUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) engine.Step(kFixed);
    }

    // The position is in world space even with a parent, and it is set before the other helpers
    // add a body or collider. The ContactLog added here is what Heard() relies on.
    static GameObject* Object(const std::string& name, const std::string& tag, Vector3 pos, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->set_tag(tag);
        go->transform()->set_position(pos);
        go->AddComponent<ContactLog>();
        return go;
    }
    static Rigidbody2D* Body(GameObject* go, RigidbodyType2D type, float gravityScale = 0) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->set_bodyType(type);
        rb->set_gravityScale(gravityScale);
        return rb;
    }
    static BoxCollider2D* Box(GameObject* go, Vector2 size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->set_size(size);
        box->set_isTrigger(trigger);
        return box;
    }
    static CircleCollider2D* Circle(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<CircleCollider2D>();
        c->set_radius(radius);
        c->set_isTrigger(trigger);
        return c;
    }
    // A board: a kinematic circle tagged "Wood".
    static GameObject* Board(Vector3 pos, Transform* parent = nullptr) {
        GameObject* board = Object("Board", "Wood", pos, parent);
        Body(board, RigidbodyType2D::Kinematic);
        Circle(board, 1);
        return board;
    }
    // A knife: a fast dynamic body with a solid blade, tagged "Knife".
    static GameObject* Knife(Vector3 pos, const std::string& name = "Knife") {
        GameObject* knife = Object(name, "Knife", pos);
        Rigidbody2D* rb = Body(knife, RigidbodyType2D::Dynamic);
        rb->set_collisionDetectionMode(CollisionDetectionMode2D::Continuous);
        Box(knife, {0.2f, 1.0f});
        return knife;
    }
    static ContactLog* Heard(GameObject* go) { return go->GetComponent<ContactLog>(); }
    static Rigidbody2D* Rb(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    // The impulse equals the resulting speed because these bodies have mass 1: in a later test an
    // impulse of 3 gives a velocity of 3.
    static void Throw(GameObject* knife, float speed = 20) { Rb(knife)->AddForce({0, speed}, ForceMode2D::Impulse); }
    // What a board does with a knife that strikes its wood.
    static void StickOnWood(GameObject* knife) {
        // Other tags are ignored, so a knife that strikes a knife does not stick. On wood the body
        // stops being dynamic and loses its motion, then becomes a child of the board, whose
        // turning carries it from there. Assigning the hook replaces one set earlier on the same
        // knife.
        Heard(knife)->onCollision = [knife](const Collision2D& c) {
            if (!c.gameObject->CompareTag("Wood")) return;
            Rigidbody2D* rb = Rb(knife);
            rb->set_isKinematic(true);
            rb->set_velocity({});
            rb->set_angularVelocity(0);
            knife->transform()->SetParent(c.gameObject->transform());
        };
    }
    static int Count(const std::vector<std::string>& events, const std::string& e) {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }

    Engine engine;
};

}  // namespace

TEST_F(Physics, ThrownKnifeStrikesTurningBoardOnce) {
    GameObject* spawn = Object("Spawn", "Untagged", {0, 3, 0});
    GameObject* board = Board({0, 3, 0}, spawn->transform());
    // The blade's tip starts at -1.5 and the board's lowest point is at 2, so at 20 units per
    // second the strike comes after about 0.175 seconds, or nine steps.
    GameObject* knife = Knife({0, -2, 0});
    StickOnWood(knife);
    Throw(knife);

    float turn = 0;
    for (int i = 0; i < 150; ++i) {
        // The parent turns, not the board itself. 150 steps of 3 degrees are 450 degrees, so the
        // stuck knife travels a long way round and must still report no second contact.
        spawn->transform()->set_localRotationZ(turn += 3);
        engine.Step(kFixed);
    }

    EXPECT_EQ(Heard(knife)->events, std::vector<std::string>{"enter:Wood"});
    EXPECT_EQ(Heard(board)->events, std::vector<std::string>{"enter:Knife"});
    EXPECT_EQ(knife->transform()->parent(), board->transform());
    EXPECT_TRUE(Rb(knife)->isKinematic());
    // Stuck at the bottom rim, in the board's own turning frame.
    Vector3 local = knife->transform()->localPosition();
    EXPECT_NEAR(std::hypot(local.x, local.y), 1.5f, 0.1f);
}

TEST_F(Physics, CollisionReportsBothSidesFromTheirOwnPointOfView) {
    GameObject* board = Board({0, 3, 0});
    GameObject* knife = Knife({0, 0, 0});
    std::vector<Collision2D> seenByKnife, seenByBoard;
    Heard(knife)->onCollision = [&](const Collision2D& c) { seenByKnife.push_back(c); };
    Heard(board)->onCollision = [&](const Collision2D& c) { seenByBoard.push_back(c); };
    Throw(knife, 10);
    // Stops on the step in which the knife hears of the hit; the board must have heard of it in
    // the same step.
    StepUntil([&] { return !seenByKnife.empty(); });

    ASSERT_EQ(seenByKnife.size(), 1u);
    ASSERT_EQ(seenByBoard.size(), 1u);
    const Collision2D& k = seenByKnife[0];
    // From the receiver's view, collider, rigidbody and gameObject name the other side, while
    // otherCollider and otherRigidbody are the receiver's own.
    EXPECT_EQ(k.collider, board->GetComponent<Collider2D>());
    EXPECT_EQ(k.otherCollider, knife->GetComponent<Collider2D>());
    EXPECT_EQ(k.rigidbody, Rb(board));
    EXPECT_EQ(k.otherRigidbody, Rb(knife));
    EXPECT_EQ(k.gameObject, board);
    ASSERT_GT(k.contactCount(), 0);
    EXPECT_LT(k.GetContact(0).normal.y, -0.9f);  // from the board toward the knife below it
    // This is the receiver's velocity minus the other's: the knife at about 10 against a still
    // board gives a positive y, and the board sees the opposite sign.
    EXPECT_GT(k.relativeVelocity.y, 5);
    const Collision2D& b = seenByBoard[0];
    EXPECT_EQ(b.gameObject, knife);
    EXPECT_GT(b.GetContact(0).normal.y, 0.9f);
    EXPECT_LT(b.relativeVelocity.y, -5);
}

TEST_F(Physics, StuckKnifeTurnsWithBoardAndSecondKnifeClashes) {
    GameObject* spawn = Object("Spawn", "Untagged", {0, 3, 0});
    GameObject* board = Board({0, 3, 0}, spawn->transform());
    GameObject* first = Knife({0, -2, 0}, "First");
    StickOnWood(first);
    Throw(first);
    StepUntil([&] { return first->transform()->parent() == board->transform(); });
    ASSERT_EQ(first->transform()->parent(), board->transform());
    Vector3 stuckAt = first->transform()->position();
    EXPECT_LT(stuckAt.y, 2.0f);

    // Half a turn carries the knife, body and blade, over the top.
    spawn->transform()->set_localRotationZ(180);
    Steps(1);
    Vector2 top = Rb(first)->position();
    EXPECT_NEAR(top.x, -stuckAt.x, 1e-3f);
    // The board's centre is at y = 3, so half a turn maps y to 6 - y: a knife stuck near 1.5 comes
    // out near 4.5.
    EXPECT_NEAR(top.y, 6.0f - stuckAt.y, 1e-3f);
    EXPECT_NEAR(Rb(first)->rotation(), 180, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({top.x, top.y}), first->GetComponent<Collider2D>());

    // And round again: the next knife meets the stuck blade before the wood.
    spawn->transform()->set_localRotationZ(360);
    // It starts at the same x as the stuck knife, whose lower end near y = 1 is in the way before
    // the rim at 2.
    GameObject* second = Knife({stuckAt.x, -3, 0}, "Second");
    StickOnWood(second);
    Throw(second);
    StepUntil([&] { return !Heard(second)->events.empty(); });

    EXPECT_EQ(Heard(second)->events, std::vector<std::string>{"enter:Knife"});
    EXPECT_EQ(Heard(first)->events, (std::vector<std::string>{"enter:Wood", "enter:Knife"}));
    EXPECT_EQ(second->transform()->parent(), nullptr);
}

TEST_F(Physics, TriggerOnChildReportsItsOwnTagAndReachesTheBodyObject) {
    GameObject* apple = Object("Apple", "Apple", {0, 2, 0});
    Circle(apple, 0.3f, true);  // no body of its own: a static trigger
    GameObject* knife = Knife({0, -1, 0});
    GameObject* cutter = Object("Cutter", "AppleCut", {0, 0.6f, 0}, knife->transform());
    // The cutter has a collider but no body, so it belongs to the knife's body and travels with
    // it.
    Box(cutter, {0.3f, 0.3f}, true);
    Throw(knife, 10);
    // 60 steps at 10 units per second cover 12 units, enough to enter and leave the apple.
    Steps(60);

    auto& seenByApple = Heard(apple)->events;
    EXPECT_EQ(Count(seenByApple, "trigger:AppleCut"), 1);
    EXPECT_EQ(Count(seenByApple, "trigger:Knife"), 1);  // the solid blade passes a trigger too
    EXPECT_EQ(Count(seenByApple, "exit:AppleCut"), 1);
    // The cutter's own object and its body's object both hear about it.
    EXPECT_EQ(Count(Heard(cutter)->events, "trigger:Apple"), 1);
    // One call is for the knife's own blade, the other is passed up from the cutter's collider on
    // the child.
    EXPECT_EQ(Count(Heard(knife)->events, "trigger:Apple"), 2);
    EXPECT_EQ(cutter->GetComponent<Collider2D>()->attachedRigidbody(), Rb(knife));
    EXPECT_EQ(apple->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_GT(knife->transform()->position().y, 4);  // a trigger does not stop the knife
}

TEST_F(Physics, TeleportedSensorMakesNoContactOnTheWay) {
    for (bool withBody : {true, false}) {
        GameObject* knife = Knife({0, 0, 0});
        GameObject* fruit = Object("Fruit", "Orange", {4.9f, 0, 0});
        if (withBody) Body(fruit, RigidbodyType2D::Kinematic);
        Collider2D* shape = Circle(fruit, 0.3f, true);
        Steps(1);

        // The wrap puts the fruit far to the left in one move, across the knife.
        fruit->transform()->set_position({-5.6f, 0, 0});
        // The straight path from 4.9 to -5.6 crosses the knife at 0, so a contact here would mean
        // the move was swept rather than placed.
        Steps(3);
        EXPECT_TRUE(Heard(knife)->events.empty()) << withBody;
        EXPECT_EQ(Physics2D::OverlapPoint({-5.6f, 0.2f}), shape) << withBody;

        // Moving onto the knife is seen.
        fruit->transform()->set_position({0.1f, 0, 0});
        Steps(1);
        EXPECT_EQ(Heard(knife)->events, std::vector<std::string>{"trigger:Orange"}) << withBody;
        DestroyImmediate(knife);
        DestroyImmediate(fruit);
    }
}

TEST_F(Physics, ContactsOfOneStepArriveInOrderAndSeeEarlierChanges) {
    GameObject* left = Object("Left", "Wood", {-0.3f, 0, 0});
    Body(left, RigidbodyType2D::Kinematic);
    Box(left, {0.5f, 0.2f});
    GameObject* right = Object("Right", "Knife", {0.3f, 0, 0});
    Body(right, RigidbodyType2D::Kinematic);
    Box(right, {0.5f, 0.2f});
    GameObject* faller = Object("Faller", "Knife", {0, 0.5f, 0});
    Rigidbody2D* rb = Body(faller, RigidbodyType2D::Dynamic);
    // The faller spans x from -0.5 to 0.5, and the boxes' inner edges are at -0.05 and 0.05, so it
    // lands on both in one step. Its underside starts 0.3 above them.
    Box(faller, {1.0f, 0.2f});
    rb->set_velocity({0, -10});

    std::vector<std::string> seen;
    Heard(faller)->onCollision = [&](const Collision2D& c) {
        // The text records what the body was when the call came, so the second entry shows that it
        // saw the change made by the first.
        seen.push_back(c.gameObject->name() + (rb->isKinematic() ? " kinematic" : " dynamic"));
        rb->set_isKinematic(true);  // a body type change from inside a callback
        rb->set_velocity({});
    };
    StepUntil([&] { return !seen.empty(); });

    EXPECT_EQ(seen, (std::vector<std::string>{"Left dynamic", "Right kinematic"}));
    EXPECT_EQ(Heard(left)->events.size(), 1u);
    EXPECT_EQ(Heard(right)->events.size(), 1u);
    // Applied for the following steps: no gravity, no motion, no new contacts.
    Vector3 at = faller->transform()->position();
    // Strong gravity is switched on to show that the body really is kinematic now; a dynamic one
    // would start to drop.
    Physics2D::set_gravity({0, -30});
    rb->set_gravityScale(1);
    Steps(10);
    EXPECT_EQ(faller->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), Vector2{});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Physics, DestroyingTheOtherSideInACallbackSkipsItsLaterContacts) {
    GameObject* left = Object("Left", "Wood", {-0.3f, 0, 0});
    Box(left, {0.5f, 0.2f});
    GameObject* right = Object("Right", "Wood", {0.3f, 0, 0});
    Box(right, {0.5f, 0.2f});
    GameObject* faller = Object("Faller", "Knife", {0, 0.5f, 0});
    Body(faller, RigidbodyType2D::Dynamic)->set_velocity({0, -10});
    Box(faller, {1.0f, 0.2f});
    // This handle turns false when the object is destroyed, which the raw pointer cannot show.
    Ref<GameObject> alive(faller);
    Heard(left)->onCollision = [&](const Collision2D&) { DestroyImmediate(faller); };
    // The faller touches both boxes in the same step, so this contact is already pending when the
    // left hook destroys the faller, and it must be dropped.
    Heard(right)->onCollision = [&](const Collision2D&) { ADD_FAILURE() << "delivered from a destroyed object"; };
    // The world is brought up to date before the bodies are counted, so the later difference is
    // the faller's body alone.
    Physics2D::SyncTransforms();
    int before = Physics2DSystem::Find()->bodyCount();

    StepUntil([&] { return !alive; }, 20);
    ASSERT_FALSE(alive);
    Steps(1);

    EXPECT_EQ(Heard(left)->events.size(), 1u);
    EXPECT_EQ(Physics2DSystem::Find()->bodyCount(), before - 1);
}

TEST_F(Physics, ScaledBoardCarriesItsStuckKnivesShapes) {
    GameObject* board = Board({0, 0, 0});
    GameObject* knife = Object("Knife", "Knife", {0, -1.3f, 0}, board->transform());
    Body(knife, RigidbodyType2D::Kinematic);
    Collider2D* blade = Box(knife, {0.2f, 1.0f});
    Collider2D* wood = board->GetComponent<Collider2D>();
    Steps(1);

    struct Probe { Vector2 point; Collider2D* before; Collider2D* after; };
    std::vector<Probe> probes = {
        {{0, -1.7f}, blade, nullptr},   // blade tip moves in
        {{0.09f, -1.0f}, blade, nullptr},  // blade grows thinner
        {{0, -1.3f}, blade, blade},
        {{0, -0.9f}, wood, blade},      // the rim moves in past it
        {{0, -0.5f}, wood, wood},
    };
    for (auto& p : probes) EXPECT_EQ(Physics2D::OverlapPoint(p.point), p.before) << p.point.x << "," << p.point.y;

    // The blade reached from -0.8 down to -1.8 with a half-width of 0.1. Scaled about the board's
    // centre it runs from about -0.61 to -1.37 with a half-width of 0.076, and the rim moves from
    // 1 to 0.761. So the probe at x = 0.09 falls outside, and the one at y = -0.9 is now beyond
    // the wood but still in the blade.
    board->transform()->set_localScale({0.761f, 0.761f, 1});
    Steps(1);
    for (auto& p : probes) EXPECT_EQ(Physics2D::OverlapPoint(p.point), p.after) << p.point.x << "," << p.point.y;
    EXPECT_NEAR(blade->bounds().height, 0.761f, 1e-4f);
}

TEST_F(Physics, EmptyShapesStayOutOfTheWorld) {
    Log::StartCapture();
    GameObject* apple = Object("Apple", "Apple", {0, 0, 0});
    // A zero scale shrinks the circle to nothing, so it has no shape until the scale grows again.
    apple->transform()->set_localScale({0, 0, 1});
    auto* grown = Circle(apple, 0.5f, true);
    GameObject* broken = Object("Broken", "Apple", {3, 0, 0});
    auto* empty = Box(broken, {0, 1});
    Steps(2);
    EXPECT_FALSE(grown->hasShape());
    EXPECT_FALSE(empty->hasShape());

    apple->transform()->set_localScale({0.32f, 0.32f, 1});  // grown in
    Steps(1);
    EXPECT_TRUE(grown->hasShape());
    // The radius is 0.5 * 0.32 = 0.16, so 0.15 is inside and 0.17 is outside.
    EXPECT_EQ(Physics2D::OverlapPoint({0.15f, 0}), grown);
    EXPECT_EQ(Physics2D::OverlapPoint({0.17f, 0}), nullptr);

    auto lines = Log::Captured();
    Log::StopCapture();
    int warnings = 0;
    // Several steps ran while the box had no width, yet the warning must come once. Matching on
    // the object's name keeps other captured lines out of the count.
    for (auto& l : lines) warnings += l.text.find("'Broken' has no size") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Physics, AngularVelocityInDegreesPerSecond) {
    struct Case { RigidbodyType2D type; float degreesPerSecond; int steps; float expected; };
    // The expected angle is speed times steps times 0.02, for example -270 * 25 * 0.02 = -135. All
    // four angles stay within 180 degrees of zero, so wrapping does not enter the comparison.
    std::vector<Case> cases = {
        {RigidbodyType2D::Dynamic, 90, 50, 90},
        {RigidbodyType2D::Dynamic, -270, 25, -135},
        {RigidbodyType2D::Kinematic, 45, 100, 90},
        {RigidbodyType2D::Dynamic, 700, 10, 140},  // a released knife's spin
    };
    for (auto& c : cases) {
        GameObject* go = Object("Spinner", "Untagged", {0, 0, 0});
        Rigidbody2D* rb = Body(go, c.type);
        Box(go, {0.2f, 1});
        rb->set_angularDrag(0);
        rb->set_angularVelocity(c.degreesPerSecond);
        EXPECT_FLOAT_EQ(rb->angularVelocity(), c.degreesPerSecond);
        Steps(c.steps);
        EXPECT_NEAR(go->transform()->rotationZ(), c.expected, 0.05f) << c.degreesPerSecond;
        EXPECT_NEAR(rb->angularVelocity(), c.degreesPerSecond, 1e-3f);
        DestroyImmediate(go);
    }
}

TEST_F(Physics, ReleasedBodiesFallUnderGravityScaleAndFrozenAxesHold) {
    Physics2D::set_gravity({0, -10});
    GameObject* free = Object("Free", "Knife", {0, 0, 0});
    Rigidbody2D* rb = Body(free, RigidbodyType2D::Kinematic, 2.5f);
    // The release comes before the impulse, because a kinematic body does not respond to forces.
    // Gravity then gives 10 * 2.5 = 25 units per second after one second.
    rb->set_isKinematic(false);
    rb->AddForce({3, 0}, ForceMode2D::Impulse);
    GameObject* pinned = Object("Pinned", "Knife", {5, 0, 0});
    Rigidbody2D* pin = Body(pinned, RigidbodyType2D::Dynamic, 1);
    // x stays free, so the pinned body still drifts 1 unit in the 50 steps, from 5 to 6.
    pin->set_constraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    pin->set_velocity({1, 0});
    Steps(50);

    EXPECT_NEAR(rb->velocity().y, -25, 1e-2f);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-3f);
    EXPECT_NEAR(free->transform()->position().x, 3, 1e-3f);
    EXPECT_NEAR(pinned->transform()->position().y, 0, 1e-5f);
    EXPECT_NEAR(pinned->transform()->position().x, 6, 1e-3f);
}

TEST_F(Physics, MovePositionGetsThereInOneStepAndStops) {
    GameObject* mover = Object("Mover", "Knife", {0, 0, 0});
    Rigidbody2D* rb = Body(mover, RigidbodyType2D::Kinematic);
    Box(mover, {0.2f, 0.2f}, true);
    Steps(1);

    rb->MovePosition({1, 0});  // through the step's velocity, so contacts on the way count
    rb->MoveRotation(30);
    Steps(1);
    EXPECT_NEAR(mover->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(mover->transform()->rotationZ(), 30, 1e-3f);
    // Covering 1 unit in one step takes a velocity of 50, which must be gone afterwards or the
    // next steps would carry the body on.
    EXPECT_EQ(rb->velocity(), Vector2{});
    Steps(2);
    EXPECT_NEAR(mover->transform()->position().x, 1, 1e-4f);
}

TEST_F(Physics, IgnoredLayersPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        Physics2D::IgnoreLayerCollision(8, 9, ignore);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), ignore);
        GameObject* floor = Object("Floor", "Wood", {0, 0, 0});
        floor->set_layer(8);
        Box(floor, {4, 0.2f});
        GameObject* faller = Object("Faller", "Knife", {0, 1, 0});
        faller->set_layer(9);
        Body(faller, RigidbodyType2D::Dynamic)->set_velocity({0, -10});
        Box(faller, {0.5f, 0.5f});
        Steps(30);
        EXPECT_EQ(Heard(faller)->events.size(), ignore ? 0u : 1u);
        // In 30 steps an unhindered faller covers 6 units, from 1 to about -5, while a stopped one
        // stays above the floor.
        EXPECT_EQ(faller->transform()->position().y < -1, ignore);
        DestroyImmediate(floor);
        DestroyImmediate(faller);
    }
}

TEST_F(Physics, TriggerModeChangeInCallbackTakesEffectNextStep) {
    GameObject* wall = Object("Wall", "Wood", {0, 2, 0});
    Collider2D* wallBox = Box(wall, {4, 0.2f}, true);
    GameObject* knife = Knife({0, 0, 0});
    Heard(knife)->onTrigger = [&](Collider2D*) { wallBox->set_isTrigger(false); };
    Throw(knife, 10);
    Steps(40);
    // It overlapped the wall when the wall turned solid: the overlap ends, then Box2D
    // pushes it out through a fresh solid contact.
    auto& events = Heard(knife)->events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "trigger:Wood");
    EXPECT_EQ(events[1], "exit:Wood");
    EXPECT_EQ(Count(events, "enter:Wood"), 1);
}

TEST_F(Physics, DeactivatedBodyLeavesItsCollidersAndComesBack) {
    GameObject* knife = Knife({0, 0, 0});
    Collider2D* blade = knife->GetComponent<Collider2D>();
    int bodies = Physics2DSystem::Find()->bodyCount();
    knife->SetActive(false);
    // No step lies between, so deactivation must remove the body, and with it the collider's
    // shape, at once.
    EXPECT_EQ(Physics2DSystem::Find()->bodyCount(), bodies - 1);
    EXPECT_FALSE(blade->hasShape());
    knife->SetActive(true);
    Steps(1);
    EXPECT_TRUE(blade->hasShape());
    EXPECT_EQ(blade->attachedRigidbody(), Rb(knife));
    blade->set_enabled(false);
    // Disabling and enabling show up in queries without a step. The point at 0.4 is inside the
    // blade's half-length of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.4f}), nullptr);
    blade->set_enabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.4f}), blade);

    // Without its body, a collider stands on its own.
    DestroyImmediate(Rb(knife));
    Steps(1);
    EXPECT_EQ(blade->attachedRigidbody(), nullptr);
    EXPECT_TRUE(blade->hasShape());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.4f}), blade);
}

// ---------------- break pieces ----------------

TEST(BreakPieces, FallUnderSceneGravityAndResetToStart) {
    Engine engine;
    InstallPhysics(engine);
    Physics3D::set_gravity({0, -25, 0});
    GameObject* go = GameObject::Create("Piece");
    // ResetToStart must bring the piece back to this position, which is set before the component
    // is added.
    go->transform()->set_position({1, 5, 0});
    auto* piece = go->AddComponent<BreakPieceBody>();
    piece->set_constraints(RigidbodyConstraints::FreezePositionZ);
    piece->set_velocity({2, 0, 3});
    piece->AddTorque({0, 0, 2}, ForceMode::Impulse);
    for (int i = 0; i < 25; ++i) engine.Step(kFixed);

    Vector3 p = piece->position();
    // Half a second of fall at 25 is 0.5 * 25 * 0.25 = 3.125. The tolerance leaves room for
    // stepping error: updating the velocity first in 25 steps would give 3.25 instead.
    EXPECT_NEAR(p.y, 5 - 0.5f * 25 * 0.25f, 0.2f);
    EXPECT_NEAR(piece->velocity().y, -12.5f, 1e-3f);
    EXPECT_NEAR(p.x, 2, 1e-3f);
    // The initial velocity had z = 3, so an exact zero shows that the frozen axis discards it.
    EXPECT_EQ(p.z, 0);
    EXPECT_GT(std::fabs(go->transform()->localEulerAngles().z), 10);

    piece->ResetToStart();
    EXPECT_EQ(piece->position(), (Vector3{1, 5, 0}));
    EXPECT_EQ(piece->velocity(), Vector3{});
    EXPECT_EQ(piece->angularVelocity(), Vector3{});
    EXPECT_NEAR(piece->rotation().m[0][0], 1, 1e-6f);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0, 1e-4f);
    EXPECT_EQ(Physics3D::gravity(), (Vector3{0, -25, 0}));
}

TEST(BreakPieces, FrozenOrKinematicPiecesStayPut) {
    Engine engine;
    for (bool kinematic : {false, true}) {
        GameObject* go = GameObject::Create("Piece");
        auto* piece = go->AddComponent<BreakPieceBody>();
        if (kinematic) piece->set_isKinematic(true);
        else piece->set_constraints(RigidbodyConstraints::FreezeAll);
        piece->AddForce({5, 5, 5}, ForceMode::Impulse);
        piece->AddTorque({1, 1, 1}, ForceMode::Impulse);
        for (int i = 0; i < 10; ++i) engine.Step(kFixed);
        EXPECT_EQ(piece->position(), Vector3{});
        EXPECT_EQ(go->transform()->localEulerAngles(), Vector3{});
    }
}

TEST(BreakPieces, EulerAnglesRoundTrip) {
    std::vector<Vector3> angles = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 300}, {10, 20, 30}, {80, 200, 15}};
    for (Vector3 e : angles) {
        Vector3 back = Rotation3D::FromEuler(e).ToEuler();
        // Compared as angle differences, since the same rotation may come back as -60 instead of
        // 300. The samples keep x below 90 degrees, where turns about y and z can no longer be
        // told apart.
        EXPECT_NEAR(math::DeltaAngle(back.x, e.x), 0, 1e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(math::DeltaAngle(back.y, e.y), 0, 1e-3f);
        EXPECT_NEAR(math::DeltaAngle(back.z, e.z), 0, 1e-3f);
    }
    // Turning 90 degrees about z takes x to y.
    Vector3 v = Rotation3D::FromEuler({0, 0, 90}).Apply({1, 0, 0});
    EXPECT_NEAR(v.y, 1, 1e-6f);
}
