#pragma once
// The home scene's bottom bar: the highlight that slides behind the selected tab and the
// selected tab's title. The tabs themselves (BottomBtn) track the selection.
#include "core/menu/BtnType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}
class TextPro;

class BottomNavBar : public engine::Behaviour {
public:
    static constexpr float kHighlightExtraWidth = 47;
    static constexpr float kSlideSeconds = 0.2f;

    engine::Ref<engine::RectTransform> selectedBg;
    engine::Ref<TextPro> text;
    engine::Ref<engine::RectTransform> widthItem;
    engine::Ref<engine::RectTransform> horizontalLayoutGroup;

    void Awake() override;
    void OnDisable() override;

    void OnSelectedBtn(BtnType btn);
    void MoveBg(engine::RectTransform* target);

    // The selection animation that holds GameManager::isTabChanging: a tab starts one and
    // may end it only while no later one has started.
    int BeginTabChange();
    void EndTabChange(int change);

private:
    int _tabChange = 0;
};
