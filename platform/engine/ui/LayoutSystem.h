#pragma once
// Runs layout once per frame (LateUpdate) for the layout roots whose inputs changed since
// their last layout, parents before children, and for roots marked for rebuild.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace engine {

class LayoutSystem : public EngineSystem {
public:
    static LayoutSystem& Ensure(Engine& engine);
    static LayoutSystem& Ensure() { return Ensure(Engine::Current()); }

    // Groups and fitters register while enabled.
    void Register(Component* controller);
    void Unregister(Component* controller);
    void MarkForRebuild(RectTransform* root);

    // The per-frame pass; callable at any time.
    void Run();
    void LateUpdate() override { Run(); }

    // Layouts performed so far (tests check that unchanged trees are skipped).
    size_t layoutCount() const { return layoutCount_; }

private:
    std::vector<Ref<Component>> controllers_;
    std::vector<Ref<RectTransform>> marked_;
    std::unordered_map<int, size_t> signatures_;  // root instance id -> inputs at its last layout
    size_t layoutCount_ = 0;
};

}  // namespace engine
