#pragma once
// The wave map: a recycling list of 999 waves that opens at the wave before the current one.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RecyclingListView;
}  // namespace engine

class WaveScrollViewManager : public engine::Behaviour {
public:
    static constexpr const char* kItemTemplate = "ItemPrefab";

    engine::Ref<engine::RecyclingListView> list;
    int totalDataCount = 999;

    void Start() override;
    void OnEnable() override;

    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& view, int index);

private:
    void JumpToCurrent();

    bool started_ = false;
};
