#pragma once
// The timed free-reward chain: cells claimed in order, the first free, each later one for a
// rewarded ad. Claiming the first cell starts a countdown; when it ends the chain starts
// again from the first cell, whatever was claimed.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "home/DailyRewardTimeBasedData.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Slider;
struct Sprite;
}  // namespace engine
class DailyRewardTimeBasedItem;

class DailyRewardTimeBased : public Menu {
public:
    static constexpr const char* DailyRewardTimeBasedResetTimeKey = "DailyRewardTimeBasedResetTime";
    static constexpr int kTestModeMinutes = 30;
    static constexpr std::size_t kAdFreeIcon = 5;

    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<DailyRewardTimeBasedItem>> rewardItem;
    engine::Ref<engine::Slider> slider;
    std::vector<float> sliderValue;  // one per cell
    std::vector<std::shared_ptr<engine::Sprite>> icons;  // one per cell position, [5] ad-free

    DailyRewardTimeBasedData dailyRewardTimeBasedData;
    bool _isUpdate = false;

    static DailyRewardTimeBased* Instance();
    // The stored index of the next cell to claim (a negative stored value reads as 0).
    static int NextIndex();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowMenu();
    void LoadData();
    void SetUpData();
    void UpdateSlider();
    void AddDailyTime();
    void ShakeToBeClaimBtn();
    void CloseBtnPressed();

    // Asks a rewarded ad for cell: one request at a time for the whole screen; the cell is
    // claimed only when the ad was watched and it is still the claimable cell.
    bool RequestAdClaim(DailyRewardTimeBasedItem* cell);
    bool adPending() const { return _offer.pending(); }
    std::shared_ptr<engine::Sprite> Icon(std::size_t index) const;

private:
    void ResetChain();
    void ShowRatingAfterFirstShowing();

    RewardedOffer _offer;
    std::optional<std::string> _loadedFrom;  // the remote text last parsed
    bool _hasData = false;
};
