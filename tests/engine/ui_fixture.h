#pragma once
// Shared set-up for UI tests: an engine, a 1080 x 1920 screen, an overlay canvas whose
// units are screen pixels, and helpers that build widgets and drive the pointer.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/InputSystem.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        InputSystem::SetTextInputHook(nullptr);
        Screen::Reset();
    }

    RectTransform* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = GameObject::CreateUI(name);
        auto* c = go->AddComponent<Canvas>();
        c->set_sortingOrder(sortingOrder);
        c->Refresh();
        return go->rectTransform();
    }

    // A rect centred at pos (canvas centre = 0, 0) of the given size.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        RectTransform* rt = GameObject::CreateUI(name, parent)->rectTransform();
        rt->set_anchoredPosition(pos);
        rt->set_sizeDelta(size);
        return rt;
    }

    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    }

    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* image = MakeImage(name, parent, pos, size);
        auto* b = image->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Screen point of a canvas position.
    static Vector2 At(Vector2 canvasPos) { return {540 + canvasPos.x, 960 + canvasPos.y}; }

    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine_.Step(dt);
    }

    void Tap(const RectTransform* rt) {
        InputSystem::PushTap(ScreenCenterOf(rt));
        Step();
    }

    // Press at `from`, move to `to` in `moves` frames, release there.
    void Drag(Vector2 from, Vector2 to, int moves, bool release = true) {
        InputSystem::PushPointerDown(from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            InputSystem::PushPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / moves));
            Step();
        }
        if (!release) return;
        InputSystem::PushPointerUp(to);
        Step();
    }

    Engine engine_;
    RectTransform* canvas = nullptr;
};

}  // namespace uitest
