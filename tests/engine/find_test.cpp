// Finding objects and components: by name or path (active only), by child path (inactive
// included), by type in the loaded scenes, in children and parents. The global finds skip
// what was destroyed this frame; the hierarchy keeps it until the end of the frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {

// Two empty behaviours, since a search by type needs nothing but the type to tell them apart.
class Marker : public Behaviour {};
class Other : public Behaviour {};

// One Marker sits on an active object and one below an inactive parent, so a search from the root
// finds one by default and two with inactive objects included.
class Find : public ::testing::Test {
protected:
    // Root > Panel > Button ; Root > Hidden (inactive) > Deep
    void SetUp() override {
        root = GameObject::Create("Root");
        panel = GameObject::Create("Panel", root->transform());
        button = GameObject::Create("Button", panel->transform());
        hidden = GameObject::Create("Hidden", root->transform());
        deep = GameObject::Create("Deep", hidden->transform());
        button->AddComponent<Marker>();
        deep->AddComponent<Marker>();
        root->AddComponent<Other>();
        button->set_tag("Player");
        hidden->SetActive(false);
    }
    // Members are built before SetUp runs, so the engine exists when the first object is created.
    Engine engine;
    GameObject *root, *panel, *button, *hidden, *deep;
};

TEST_F(Find, ByNameAndPath) {
    const struct {
        const char* query;
        GameObject* expected;
    } cases[] = {
        {"Root/Panel/Button", button},
        {"/Root/Panel", panel},
        {"Button", button},
        {"Root", root},
    };
    for (const auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    // Deep is not switched off itself, but its parent is, and that is enough to hide it. A path
    // whose last part is missing finds nothing instead of giving the nearest match.
    for (const char* none : {"Root/Hidden/Deep", "Deep", "Hidden", "Root/Panel/Nope", "Panel/Button/", ""})
        EXPECT_EQ(GameObject::Find(none), nullptr) << none;

    // Below a transform, inactive children count.
    EXPECT_EQ(root->transform()->Find("Hidden/Deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(deep->transform()->Path(), "Root/Hidden/Deep");
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
}

TEST_F(Find, ComponentsInChildrenParentsAndTheScene) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), button->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search starts at an inactive object here, so without the flag not even its own subtree
    // is looked at.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), deep->GetComponent<Marker>());
    EXPECT_EQ(button->GetComponentInParent<Other>(), root->GetComponent<Other>());
    EXPECT_EQ(button->GetComponentInParent<Marker>(), button->GetComponent<Marker>()) << "self first";
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Other>(), root->GetComponent<Other>());
}

TEST_F(Find, GlobalFindsSkipWhatWasDestroyedThisFrame) {
    // Destruction has two stages: the searches stop returning the object at once, and the step
    // below takes it out of its parent.
    Destroy(button);
    // Just the component goes. Deep itself stays, which is why it can still be asked after the
    // step.
    Destroy(deep->GetComponent<Marker>());
    EXPECT_EQ(GameObject::Find("Root/Panel/Button"), nullptr);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(root->transform()->Find("Panel/Button"), nullptr);
    // One Marker went with its object and the other alone, so even the search that includes
    // inactive objects counts 0.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 0u);
    engine.Step(0.016);
    EXPECT_EQ(panel->transform()->childCount(), 0);
    EXPECT_EQ(deep->GetComponent<Marker>(), nullptr);
}

}  // namespace
