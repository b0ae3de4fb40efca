#pragma once
// The lock overlay of a home-screen feature button: from the stored wave and the button's
// remote gate it shows the padlock and the unlock wave, greys the button's pictures, and
// shakes the padlock when a locked button is pressed (the click itself goes to MainMenu).
#include <vector>

#include "home/HomeBtnType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

class HomeBtn : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr const char* kLockedTint = "858585";

    HomeBtnType homeBtnType = HomeBtnType::None;
    int unlockCount = 0;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> unlockObj;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::Transform> lockImage;
    engine::Ref<engine::Text> lockTxt;

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    bool isLock() const { return _isLock; }

private:
    bool _isLock = false;
};
