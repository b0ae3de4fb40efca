/*
 * Draws one milestone gift and hands it out once. Whether it is taken or reached is read each time
 * from saved data, so OnUpdateDayItem can redraw it at any moment: on enable, on the UpdateDayItem
 * event and after a tap. A tap on a reached gift stores the taken mark, then tries to grant a
 * knife and falls back on apples.
 */
#include "home/DaysItem.h"

#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/utils/Utils.h"
#include "home/DailyRewardMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
}

}  // namespace

bool DaysItem::taken() const { return GameData::GetInt(DailyRewardMenu::TotalDaysRewardKey(day), 0) == 1; }
bool DaysItem::reached() const { return GameData::TotalDay() >= day; }

void DaysItem::Start() {
    engine::Ref<DaysItem> self(this);
    Utils::OnButtonPressed(button.get(), [self] {
        if (self) self->OnClick();
    });
    // The total wrapped past its top: the gifts above it can be earned again.
    if (taken() && !reached()) {
        // The redraw after this drops the dimmed look that belonged to the old mark.
        GameData::SetInt(DailyRewardMenu::TotalDaysRewardKey(day), 0);
        OnUpdateDayItem();
    }
}

void DaysItem::OnEnable() {
    EventHandler::UpdateDayItem.Add(this, &DaysItem::OnUpdateDayItem);
    OnUpdateDayItem();
}

void DaysItem::OnDisable() {
    EventHandler::UpdateDayItem.Remove(this);
    // The pulse loops without end, so it has to be stopped by hand.
    if (giftImage) engine::DOKill(giftImage->transform());
}

void DaysItem::OnUpdateDayItem() {
    engine::Image* gift = giftImage.get();
    if (gift) {
        // A redraw may come in mid-pulse. Without the kill and the reset, a second pulse would
        // join the first and start from a scale other than 1.
        engine::DOKill(gift->transform());
        gift->transform()->set_localScale({1, 1, 1});
    }
    if (dayText) dayText->set_text(std::to_string(day));
    if (taken()) {
        SetAlpha(gift, kTakenAlpha);
        return;
    }
    SetAlpha(gift, 1);
    if (claimed) claimed->SetActive(reached());
    if (!reached() || !gift) return;
    engine::DOScale(gift->transform(), kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void DaysItem::OnClick() {
    if (!reached() || taken()) return;
    // Marked before the grant, so a further tap stops at the check above.
    GameData::SetInt(DailyRewardMenu::TotalDaysRewardKey(day), 1);
    engine::Log::Infof("[DailyReward] The gift of {} days is taken.", day);
    GiveKnife();
    OnUpdateDayItem();
}

void DaysItem::GiveReward() { DailyRewardMenu::GrantApples(DailyRewardMenu::kMilestoneApples, 0); }

void DaysItem::GiveKnife() {
    if (!DailyRewardMenu::GrantKnife(kKnifeCategory, true, 0)) GiveReward();
}
