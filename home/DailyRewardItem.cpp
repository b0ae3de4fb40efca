/*
 * Shows one reward day as locked, open or claimed, always derived afresh from the stored claim
 * mark and unlock time. Setup copies the list and picks the day, and UpdateItem redraws from
 * there. While the card is locked, Update runs the countdown and triggers the redraw once the time
 * is up. Taps leave as RewardData events, 0 for the open card and 1 for the locked one; paying is
 * left to whoever listens.
 */
#include "home/DailyRewardItem.h"

#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/timing/Timer.h"
#include "core/utils/Utils.h"
#include "home/FirstDailyReward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->set_text(value);
}

}  // namespace

bool DailyRewardItem::claimedDay() const { return GameData::IsBool(_data.ClaimedKey()); }

bool DailyRewardItem::unlocked() const {
    // A day whose unlock time was never stored counts as locked, whatever the timer would say
    // about a missing key.
    return engine::PlayerPrefs::HasKey(_data.DayKey()) && Timer::IsFreeAvailable(_data.DayKey());
}

void DailyRewardItem::Start() {
    engine::Ref<DailyRewardItem> self(this);
    Utils::OnButtonPressed(mainBtn.get(), [self] {
        if (self) self->OnMainClick();
    });
    Utils::OnButtonPressed(timeBtn.get(), [self] {
        if (self) self->OnTimeClick();
    });
}

void DailyRewardItem::OnEnable() {
    // The first enable can come before Setup. Later ones catch up with time that passed while
    // hidden and restart the pulse that OnDisable stopped.
    if (_setUp) UpdateItem();
}

void DailyRewardItem::OnDisable() { Pulse(false); }

void DailyRewardItem::Setup(const std::vector<First3DayRewardData>& list, int index) {
    // A bad index leaves the card untouched, still blank if it was never set up.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // The whole list is kept because UpdateItem also needs the following day's unlock time.
    _mainData = list;
    _index = index;
    _data = list[static_cast<std::size_t>(index)];
    _setUp = true;
    const std::string dayLabel = "Day " + std::to_string(_data.day);
    SetText(day, dayLabel);
    SetText(day1, dayLabel);
    SetText(apple, std::to_string(_data.apple));
    SetText(life, std::to_string(_data.life));
    if (knifeImage) {
        if (auto sprite = engine::SpriteRegistry::Get(_data.SpriteName())) {
            knifeImage->set_sprite(sprite);
        } else {
            engine::Log::Warningf("[FirstDays] No picture \"{}\" for day {}.", _data.SpriteName(), _data.day);
        }
    }
    UpdateItem();
}

void DailyRewardItem::UpdateItem() {
    if (!_setUp) return;
    engine::RectTransform* rect = gameObject()->rectTransform();
    const bool isClaimed = claimedDay();
    // A claimed day stays open even if its unlock time is no longer stored.
    const bool open = isClaimed || unlocked();
    if (rect) rect->set_sizeDelta(open ? kOpenSize : kLockedSize);
    SetActive(mainUI, open);
    SetActive(timeUI, !open);
    SetActive(claimUI, isClaimed);
    SetActive(watchAd, open && !isClaimed);
    _isTimeOver = open;
    _isAvailable = false;
    Pulse(open && !isClaimed);
    if (!open) {
        ShowCountdown();
        return;
    }
    if (isClaimed) return;
    const std::size_t next = static_cast<std::size_t>(_index) + 1;
    // _isAvailable means that an ad is needed. The card at index 0 looks at entry 1: once that day
    // is unlocked too, this one is late and asks for an ad. The last card has no following day, so
    // it never asks.
    if (next < _mainData.size()) {
        const std::string nextKey = _mainData[next].DayKey();
        _isAvailable = engine::PlayerPrefs::HasKey(nextKey) && Timer::IsFreeAvailable(nextKey);
    }
    if (watchAd && watchAd->transform()->childCount() >= 2) {
        watchAd->transform()->GetChild(0)->gameObject()->SetActive(!_isAvailable);
        watchAd->transform()->GetChild(1)->gameObject()->SetActive(_isAvailable);
    }
}

void DailyRewardItem::Pulse(bool on) {
    engine::Transform* t = transform();
    // The old tween is killed and the scale reset first, so repeated calls neither stack endless
    // loops nor start from a half-grown card.
    engine::DOKill(t);
    t->set_localScale({1, 1, 1});
    if (!on) return;
    engine::DOScale(t, kPulseScale, kPulseSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void DailyRewardItem::Update() {
    // An open card needs no clock, so its per-frame check ends here.
    if (!_setUp || _isTimeOver) return;
    if (!unlocked()) {
        ShowCountdown();
        return;
    }
    // This day has unlocked: the card opens, and the card before it may now ask for an ad.
    if (auto* menu = gameObject()->GetComponentInParent<FirstDailyReward>()) {
        menu->RefreshCards();
    } else {
        UpdateItem();
    }
}

void DailyRewardItem::ShowCountdown() {
    const engine::TimeSpan left = Timer::RemindingTimeSpan(_data.DayKey());
    // A deadline already passed keeps the last text instead of printing negative parts.
    if (!timer || left.TotalSeconds() < 0) return;
    // Four ints of up to 11 characters, three colons and the terminator make exactly 48.
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
    timer->set_text(text);
}

void DailyRewardItem::OnMainClick() {
    // A claimed card has nothing more to pay.
    if (!_setUp || claimedDay() || !unlocked()) return;
    if (_isAvailable) {
        RewardData::InvokeClickItem(0, _data, true);
        // The outcome of the ad is not known yet, so the card is not redrawn on this path.
        return;
    }
    RewardData::InvokeClickItem(0, _data, false);
    UpdateItem();
    // UpdateItem starts the pulse again if the day still reads as unclaimed; after a free tap it
    // rests either way.
    Pulse(false);
}

void DailyRewardItem::OnTimeClick() {
    if (_setUp) RewardData::InvokeClickItem(1, _data, false);
}
