#pragma once
// The boss cut-in: two knives cross the screen behind the boss board, the warning bars slide
// in and out, the title and the boss's name pop up; 2.4 s after it is shown it runs its
// callback and hides itself. Hiding it puts every piece back for the next time.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class BossFight : public engine::Behaviour {
public:
    static constexpr float kDuration = 2.4f;

    engine::Ref<engine::Transform> knifeLeft;
    engine::Ref<engine::Transform> knifeRight;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Transform> nameTxt;
    engine::Ref<engine::Transform> bossFightTxt;
    engine::Ref<engine::Transform> warningTop;
    engine::Ref<engine::Transform> warningBottom;
    engine::Vector3 warningTopStartPos, warningTopMidPos, warningTopEndPos;
    engine::Vector3 warningBottomStartPos, warningBottomMidPos, warningBottomEndPos;
    engine::Ref<engine::Text> _text;
    std::function<void()> _callback;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp(const std::string& bossName, std::function<void()> callback);

private:
    void Finish();

    engine::Sequence bars_;
    engine::Sequence knives_;
};
