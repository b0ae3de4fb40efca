#pragma once
// The seven-day reward calendar (MenuType::DailyReward, popup layer). A cycle of seven days
// starts whenever the stored deadline "DailyRewardTime" has run out; the day of the cycle
// follows from the whole days left. Today's cell is claimed once; an earlier day that was
// missed is bought back with a rewarded ad; every claim adds to the running total of days,
// whose milestone gifts sit on the progress bar.
#include <string>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/containers/MulticastEvent.h"
#include "home/KnifeItem.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class RewardItem;

enum class RewardType : int { Apples = 0, Knife = 1, Both = 2 };

class DailyRewardMenu : public Menu {
public:
    static constexpr const char* DailyRewardTimeKey = "DailyRewardTime";
    static constexpr int kCycleDays = 7;
    static constexpr int kMaxTotalDay = 30;
    // A "Both" day shows its knife this long after its apples.
    static constexpr float kKnifeDialogDelay = 2.0f;
    static constexpr int kMilestoneApples = 100;

    // Raised to make the cells refresh.
    static inline MulticastEvent<> UpdateRewardItem;

    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Slider> rewardSlider;
    engine::Ref<engine::Text> timerTxt;

    // The latest calendar created.
    static DailyRewardMenu* Instance();

    // The cycle check: starts a new cycle when the deadline has run out (or is unusable),
    // stores today's day in GameManager::currentDay, raises UpdateRewardItem and returns the
    // day. Needs no calendar, so start-up and the home screen's dot run it too.
    static int DailyRewardTime();
    // Whole days (hours in test mode) left of the cycle, as the day 1 to 7 they make.
    static int DayOfCycle(engine::TimeSpan left, bool testMode);
    static std::string RewardDayKey(int day) { return "RewardDay" + std::to_string(day); }
    static std::string TotalDaysRewardKey(int day) { return "TotalDaysReward_" + std::to_string(day); }

    // The first locked knife from category on (through the apple categories when recursive)
    // is owned at once; its dialog opens after delay seconds. False when none is left.
    static bool GrantKnife(int category, bool recursive, float delay);
    // Adds apples now and shows the gift display after delay seconds.
    static void GrantApples(int amount, float delay);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowMenu();
    void UpdateSlider();
    void ClaimBtn();
    void BackBtn();
    void SetCurrentItem(RewardItem* item);
    RewardItem* currentItem() const { return _rewardItem.get(); }

    // The one pending rewarded request of the screen, to claim the missed day `day`; false
    // (nothing asked) while another request is pending.
    bool RequestMissedDay(int day);
    bool adPending() const { return _offer.pending(); }

private:
    void ClaimMissedDay(int day);
    void ShowTimeLeft();

    engine::Ref<RewardItem> _rewardItem;
    RewardedOffer _offer;
};
