#pragma once
// One tab of the home scene's bottom bar. A tap (ignored on the current tab and while a
// selection animation runs) selects the tab and switches the screens; the hub's SwitchTab
// does the same from code. Every tab plays its selected or unselected pose on each
// selection; three tabs carry an unlock wave and an attention dot.
#include "core/menu/BtnType.h"
#include "core/menu/MenuType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class BottomNavBar;

class BottomBtn : public engine::Behaviour {
public:
    static constexpr int kHomeSortingOrder = 1;
    static constexpr int kTabSortingOrder = 12;

    BtnType btnType = BtnType::Home;
    engine::Ref<engine::RectTransform> btnTransform;
    float moveFrom = 0;
    float moveTo = 0;
    engine::Ref<engine::Image> icon;
    int unlockAt = 0;
    engine::Ref<engine::GameObject> dot;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The tap on the tab's button.
    void OnTap();
    void ButtonClick();
    void SwitchTab(BtnType btn);
    void OnSelectedBtn(BtnType btn);
    void UpdateDot();
    void ShowLeaderBoard();
    void PlaySquashStretch(engine::RectTransform* rect, float squashY, float stretchY, float settle, float t1,
                           float t2, float t3, engine::Ease ease1, engine::Ease ease2, engine::Ease ease3);

    BtnType currentBtnType() const { return _currentBtnType; }

private:
    void SetSceneOrder(int order);
    // Closes the home screen and shows kind on the popup layer; false without a popup layer.
    bool ShowOnPopups(MenuType kind);
    bool Unlocked() const;
    void KillPose();

    BtnType _currentBtnType = BtnType::Home;
    engine::Ref<engine::Canvas> _main;
    engine::Ref<BottomNavBar> _bottomNavBar;
    int _tabChange = 0;  // the bar's change this tab started, 0 for none
};
