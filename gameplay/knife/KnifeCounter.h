#pragma once
// The column of knife icons on the run screen: one icon per knife of the current board,
// the thrown ones marked used, and the number left above them. Its panel grows or shrinks
// smoothly to the column's height.
#include <vector>

#include "core/containers/ObjectPool.h"
#include "core/containers/PoolObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class KnifeCounter : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 15;
    static constexpr float kIconHeight = 70.9f;
    static constexpr float kTextHeight = 140;
    static constexpr float kFirstSpeed = 2000;
    static constexpr float kSpeed = 1000;

    engine::Prefab knifeIcon;
    engine::Ref<engine::Transform> poolTransform;
    engine::Color activeColor = engine::Color::white();
    engine::Color deactiveColor{0.2f, 0.2f, 0.25f, 0.8f};
    engine::Ref<engine::Text> knifeCountTxt;

    // The first counter of the scene; later copies remove themselves.
    static KnifeCounter* Instance();

    void Awake() override;
    void OnDestroy() override;

    void SetUpCounter(int totalKnife);
    void SetHitKnife(int val);
    engine::Routine ChangeSize(float value, bool isReverse);

    float height() const { return height_; }
    float shownHeight() const { return _height; }
    float speed() const { return _time; }
    const std::vector<engine::Ref<PoolObject>>& icons() const { return _iconList; }
    // Whether icon i shows as used.
    bool IsUsed(int index) const;

private:
    void ShowIcon(PoolObject* icon, bool used);

    std::unique_ptr<ObjectPool<PoolObject>> _knifePool;
    std::vector<engine::Ref<PoolObject>> _iconList;
    int _totalKnife = 0;
    float _height = 0;
    engine::Ref<engine::RectTransform> _transformParent;
    float height_ = 0;
    bool _isFirstTime = true;
    float _time = kSpeed;
    engine::RoutineHandle sizeRoutine_;
};
