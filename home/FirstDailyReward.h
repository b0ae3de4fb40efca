#pragma once
// The first-days reward (MenuType::FirstDailyReward, popup layer): one card per reward day,
// counted from the first time the menu started. A card unlocks when its stored deadline
// "Day {n}" runs out and pays its apples once; a card whose next day is unlocked too asks
// for a rewarded ad first. Registered on the popup layer; no other screen opens it.
#include <optional>
#include <vector>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/containers/MulticastEvent.h"
#include "home/First3DayRewardData.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// Carries a card's tap to the menu: (0 the card, 1 its timer), the card's day, whether the
// next day is unlocked too.
class RewardData {
public:
    static inline MulticastEvent<int, First3DayRewardData, bool> ClickItem;
    static void InvokeClickItem(int value, const First3DayRewardData& data, bool isAvailable) {
        ClickItem.Raise(value, data, isAvailable);
    }
};

class FirstDailyReward : public Menu {
public:
    static constexpr float kClaimPanelSeconds = 5.0f;

    engine::Ref<engine::Transform> content;
    engine::Prefab item;  // the card template (DailyRewardItem)
    engine::Ref<engine::GameObject> claimPanel;
    engine::Ref<engine::Button> backBtn;

    std::vector<First3DayRewardData> _rewardData;
    std::optional<First3DayRewardData> _data;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMenu();
    void Init();
    void DestroyObject();
    void UpdateItem();
    void ClickItem(int value, const First3DayRewardData& data, bool isAvailable);
    // Pays the remembered day once it is unlocked and not claimed yet.
    void ClaimReward();
    // Every card looks again (a claim, or a day that unlocked while the menu is open).
    void RefreshCards();

    bool adPending() const { return _offer.pending(); }

private:
    void ScheduleDays();
    void BackBtn();

    RewardedOffer _offer;
};
