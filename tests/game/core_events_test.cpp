/*
 * Checks the multicast events that let game code announce changes to screens without knowing them.
 * A listener is stored with an owner pointer as its key, and that key is what removes it or, for
 * engine behaviours, lets a raise skip a destroyed one. The events in EventHandler are shared by
 * the whole program, so a test that subscribes must also clean up. Local events are used where the
 * exact call order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameFixture.h"

namespace {

class EventHub : public GameFixture {};

TEST_F(EventHub, RaiseWithoutListenersDoesNothing) {
    EXPECT_TRUE(EventHandler::UpdateApple.Empty());
    EventHandler::InvokeUpdateApple();
    EventHandler::InvokeCallFunction(5);
}

TEST_F(EventHub, AddTwiceCallsTwiceAndRemoveTakesTheLastOne) {
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    // Only the addresses serve as keys; the values are not used.
    int a = 0, b = 0;
    event.Add(&a, [&](int v) { calls.push_back("a1:" + std::to_string(v)); });
    event.Add(&b, [&](int v) { calls.push_back("b:" + std::to_string(v)); });
    event.Add(&a, [&](int v) { calls.push_back("a2:" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:1", "b:1", "a2:1"}));

    calls.clear();
    // One removal takes one entry, the newest under that key, so "a2" goes and "a1" keeps its
    // place before "b".
    event.Remove(&a);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:2", "b:2"}));

    event.Remove(&a);
    event.Remove(&a);  // nothing left under this key
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3"}));
}

TEST_F(EventHub, ARaiseCallsTheListAsItWasWhenRaised) {
    MulticastEvent<> event;
    int first = 0, second = 0, late = 0;
    int calledSecond = 0, calledLate = 0;
    // The first listener changes the list while it is being walked, which would upset a raise that
    // worked on the live list.
    event.Add(&first, [&] {
        event.Remove(&second);
        event.Add(&late, [&] { ++calledLate; });
    });
    event.Add(&second, [&] { ++calledSecond; });
    event.Raise();
    EXPECT_EQ(calledSecond, 1);  // removed during the raise, still called this time
    EXPECT_EQ(calledLate, 0);    // added during the raise, called from the next one
    event.Raise();
    EXPECT_EQ(calledSecond, 1);
    // The second raise adds the late listener once more, but that new entry waits for the next
    // raise, so the count is 1 and not 2.
    EXPECT_EQ(calledLate, 1);
}

// A screen that listens while enabled, with its own method.
class Counter : public engine::Behaviour {
public:
    int ticks = 0;
    // Adding and removing must stay paired. Since adding twice calls twice, a missed removal would
    // double the ticks after the screen is enabled again.
    void OnEnable() override { EventHandler::OnSecondTick.Add(this, &Counter::OnTick); }
    void OnDisable() override { EventHandler::OnSecondTick.Remove(this); }
    void OnTick() { ++ticks; }
};

TEST_F(EventHub, AScreenEnabledAgainHearsEachRaiseOnce) {
    auto* counter = engine::GameObject::Create("Screen")->AddComponent<Counter>();
    // The component has already subscribed on creation, so switching it off and on tests the
    // removal as well as the second subscription.
    counter->set_enabled(false);
    counter->set_enabled(true);
    EventHandler::InvokeOnSecondTick();
    EXPECT_EQ(counter->ticks, 1);
    // Deactivating the object disables its components too, so this takes the same way out as
    // set_enabled(false).
    counter->gameObject()->SetActive(false);
    EventHandler::InvokeOnSecondTick();
    EXPECT_EQ(counter->ticks, 1);
    engine::DestroyImmediate(counter->gameObject());
    EXPECT_TRUE(EventHandler::OnSecondTick.Empty());
}

// A listener that never unsubscribes is skipped once destroyed, not called on freed memory.
class Forgetful : public engine::Behaviour {
public:
    int* calls = nullptr;
    void Awake() override { EventHandler::UpdateDot.Add(this, &Forgetful::OnDot); }
    void OnDot() { ++*calls; }
};

TEST_F(EventHub, ADestroyedListenerIsSkipped) {
    int calls = 0;
    engine::GameObject* go = engine::GameObject::Create("Forgetful");
    // The pointer must be set before the first raise, because OnDot writes through it unchecked.
    go->AddComponent<Forgetful>()->calls = &calls;
    EventHandler::InvokeUpdateDot();
    engine::DestroyImmediate(go);
    EventHandler::InvokeUpdateDot();
    EXPECT_EQ(calls, 1);
    // Forgetful has no removal of its own, so the shared event is emptied here for the tests that
    // follow.
    EventHandler::UpdateDot.Clear();
}

TEST_F(EventHub, PayloadsReachTheListeners) {
    int owner = 0;
    // The starting values differ from the ones raised, so a match can only come from the payload.
    BtnType tab = BtnType::Home;
    PowerUpType power = PowerUpType::None;
    EventHandler::SwitchTab.Add(&owner, [&](BtnType t) { tab = t; });
    EventHandler::EnablePowerUpBtn.Add(&owner, [&](PowerUpType p) { power = p; });
    EventHandler::InvokeSwitchTab(BtnType::Challenge);
    EventHandler::InvokeEnablePowerUpBtn(PowerUpType::Destroyer);
    EventHandler::SwitchTab.Remove(&owner);
    EventHandler::EnablePowerUpBtn.Remove(&owner);
    EXPECT_EQ(tab, BtnType::Challenge);
    EXPECT_EQ(power, PowerUpType::Destroyer);
}

}  // namespace
