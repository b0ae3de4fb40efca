/*
 * Sends the window's background and foreground inputs to a running harness and checks that both
 * reach the game the same way: behaviours are told of the pause, game time and sound stop, and
 * listeners of the app state hear each change once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/render/InputEvent.h"
#include "platform/services/AppState.h"
#include "tests/support/Harness.h"

using engine::InputEvent;
using engine::services::AppState;
using engine::services::AppStateNotifier;

namespace {
class PauseProbe : public engine::Behaviour {
public:
    // Keeps every call in order, so a repeated or missing pause shows up in the comparison.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
}  // namespace

// Minimizing and restoring the window is what leaving and returning to the app is on a phone.
TEST(AppState, MinimizingAndRestoringPauseTheGameAndRaiseTheAppState) {
    harness::Harness h;
    h.Step(1);
    auto* probe = engine::GameObject::Create("probe")->AddComponent<PauseProbe>();
    std::vector<AppState> states;
    // The notifier is a singleton that outlives the test, while the listener refers to a local
    // list. It therefore has to be removed before the test ends.
    int id = AppStateNotifier::Instance().AppStateChanged.AddListener([&](AppState s) { states.push_back(s); });
    h.StepFrames(2);

    h.host().HandleInput(InputEvent::Simple(InputEvent::Background));
    const double before = engine::Time::time();
    h.StepFrames(3);
    EXPECT_EQ(engine::Time::time(), before);  // no game time passes while minimized
    EXPECT_TRUE(engine::Audio().IsPaused());
    h.host().HandleInput(InputEvent::Simple(InputEvent::Foreground));
    h.StepFrames(3);

    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::Audio().IsPaused());
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    AppStateNotifier::Instance().AppStateChanged.RemoveListener(id);
}
