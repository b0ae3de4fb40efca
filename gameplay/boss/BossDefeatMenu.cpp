/*
 * Runs the screen shown after a wave is won, from the reward display to the start of the next
 * wave. OnEnable resets the two guard flags, rolls the apple reward and builds the entrance
 * sequence, which ends by revealing the next button. That button leads to ShowGift, which pays the
 * reward and shows the three-step gift bar. GiftFilled then either starts the next wave after a
 * pause or, on a full bar, goes through GiveGift. The gift paths meet again in StartNewWave, which
 * acts once per showing.
 */
#include "gameplay/boss/BossDefeatMenu.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/containers/ItemProbabilityList.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/timing/Timer2.h"
#include "core/ui/CuteKnife.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "gameplay/dialogs/CongratulationsMenu.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/runend/GameOverMenu.h"
#include "home/DailyTaskMenu.h"
#include "home/ShopMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "services/share/ShareManager.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

using engine::Ease;
using engine::Ref;

namespace {

constexpr int kGiftApplesMin = 30;
constexpr int kGiftApplesMax = 50;  // exclusive

// Null when there is no manager or no configuration, so callers bring their own defaults.
const RcScriptable* Rc() {
    const GameManager* manager = GameManager::FindInstance();
    return manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
}

void AddApples(int amount) {
    // Negative amounts count as 0, and the sum is made in a wider type and capped at INT_MAX, so a
    // huge balance cannot wrap round to a negative one.
    const long long total = static_cast<long long>(GameManager::Apple()) + std::max(amount, 0);
    GameManager::set_Apple(static_cast<int>(std::min<long long>(total, INT_MAX)));
}

std::string WaveLabel(int wave) {
    // The double remainder keeps the result in 0 to 2 even for negative input. Wave 4 gives 1 and
    // Normal, wave 5 gives 2 and Medium, wave 6 gives 0 and Hard.
    switch (((wave % 3) + 3) % 3) {
        case 1: return "Normal";
        case 2: return "Medium";
        default: return "Hard";
    }
}

}  // namespace

int BossDefeatMenu::GetRandomWithPercent(int baseValue) {
    // The upper bound is exclusive, so the change runs from -25 to 24 percent. A base of 15 gives
    // 12 to 18, since the division drops the fraction.
    const int r = engine::Random::Range(-25, 25);
    return baseValue + static_cast<int>(static_cast<long long>(baseValue) * r / 100);
}

void BossDefeatMenu::Start() {
    // The button callbacks outlive this call, so they hold a checked reference to the menu.
    Ref<BossDefeatMenu> self(this);
    OnButtonPressed(
        nextBtn.get(),
        [self] {
            if (self) self->ShowGift();
        },
        AudioType::Click2);
    if (shareBtn) {
        if (auto* button = shareBtn->gameObject()->GetComponent<engine::Button>())
            OnButtonPressed(button, [self] {
                if (self) self->ShareBtn();
            });
    }
}

void BossDefeatMenu::OnEnable() {
    // The menu object is reused, so both guards have to be reopened here, or the second showing
    // could neither pay nor move on.
    nextPressed_ = false;
    waveStarted_ = false;
    ShowRating();
    // Paired with the Remove in OnDisable; without it a menu shown twice would be called twice for
    // one claim.
    MultiplierSelector::Claimed.Add(this, &BossDefeatMenu::Claimed);
    const GamePlayManager* wave = GamePlayManager::Instance();
    if (bossImage && wave && wave->bossSprite) bossImage->set_sprite(wave->bossSprite);
    if (giftBg) giftBg->SetActive(false);
    // The saved wave number has already moved on, so the wave just completed is one less.
    if (waveText) waveText->SetWordID(WordIDs::WaveID, {std::to_string(GameData::Wave() - 1)});
    if (scoreText) scoreText->set_text(std::to_string(GameManager::Score()));
    const RcScriptable* rc = Rc();
    // Rolled once per showing and kept, because the label, the multiplier and the payment in
    // ShowGift must all use the same number.
    _appleCount = GetRandomWithPercent(rc ? rc->waveCompleteApples : 15);
    if (appleText) appleText->set_text("+" + std::to_string(_appleCount));
    StartAnimation();
    // A stored 0 counts as a first-try win; any other value is set back to 0 and adds nothing to
    // the total.
    if (GameData::IsFirstTryOnLevel() != 0) {
        GameData::set_IsFirstTryOnLevel(0);
    } else {
        GameData::set_TotalFirstTryWins(GameData::TotalFirstTryWins() + 1);
    }
}

void BossDefeatMenu::OnDisable() {
    MultiplierSelector::Claimed.Remove(this);
    // The sequence does not own all the tweens: the boss swing and the apple button's pulse loop
    // forever on their own and stop only when killed by target.
    _sequence.Kill();
    if (nextBtn) engine::Tweens().Kill(nextBtn->transform());
    if (nextGroup) engine::Tweens().Kill(nextGroup.get());
    if (appleBtn) engine::Tweens().Kill(appleBtn.get());
    if (bossImage) engine::Tweens().Kill(bossImage->transform());
}

void BossDefeatMenu::ShowRating() {
    if (!GameData::IsShowOnPlayerScreenRating()) {
        // Set before the wait, so the rating prompt is scheduled just once; later showings take
        // the interstitial path below.
        GameData::set_IsShowOnPlayerScreenRating(true);
        Delay::Create(this).Wait(3.0f, [] {
            if (MenuControllerDdl* layer = MenuControllerDdl::Instance()) layer->OpenMenu(MenuType::RateUs);
        });
        return;
    }
    Delay::Create(this).Wait(2.5f, [] {
        if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAdWithBreak();
    });
}

void BossDefeatMenu::StartAnimation() {
    if (multiplierSelector) multiplierSelector->ResetReward();
    if (topItem) topItem->set_anchoredPosition({0, -650});
    if (appleBtn) appleBtn->gameObject()->SetActive(true);
    if (multiplier) multiplier->gameObject()->SetActive(true);
    if (multiplierSelector) multiplierSelector->gameObject()->SetActive(true);
    // Parts missing from the scene become null entries and are skipped. The rest start at scale 0,
    // from which the sequence grows them.
    for (engine::Transform* t : {topItem ? topItem->transform() : nullptr, scoreText ? scoreText->transform() : nullptr,
                                 bossImage ? bossImage->transform() : nullptr, multiplier.get(), appleBtn.get()})
        if (t) t->set_localScale({0, 0, 0});
    // Starts oversized and transparent, then shrinks and fades in like a stamp coming down.
    if (defeat) defeat->transform()->set_localScale({2.35f, 2.35f, 2.35f});
    if (defeat) defeat->set_color(engine::Color(1, 1, 1, 0));
    if (nextBtn) {
        nextBtn->gameObject()->SetActive(false);
        nextBtn->gameObject()->rectTransform()->set_anchoredPosition({0, 0});
    }
    if (bossImage) {
        bossImage->transform()->set_localRotationZ(-10);
        // Kept out of the sequence because it loops without end, and the steps appended after it
        // would never get their turn.
        engine::DOLocalRotateZ(bossImage->transform(), 10, 2).SetEase(Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Ref<BossDefeatMenu> self(this);
    // Builds a callback for one sound. The controller is looked up when the sound is due, so it
    // need not exist while the sequence is being built.
    auto sound = [](AudioType type) {
        return [type] {
            if (SoundController* s = SoundController::Instance()) s->PlayAudio(type, 1);
        };
    };
    // Append waits for the step before it and Join runs alongside it. With all parts present the
    // title takes 1.3 seconds, score, boss, stamp and multiplier 0.5 each, and the pause 1, so the
    // next button appears after 4.3 seconds. A missing part shortens the timeline.
    _sequence = engine::Tweens().CreateSequence();
    if (topItem) {
        _sequence.Append(engine::DOScale(topItem->transform(), 1.0f, 0.3f).SetEase(Ease::Linear).OnStart(sound(AudioType::BossDefeat)));
        _sequence.Append(engine::DOAnchorPos(topItem.get(), {0, 0}, 1).SetEase(Ease::Linear));
    }
    if (scoreText) _sequence.Append(engine::DOScale(scoreText->transform(), 1.0f, 0.5f));
    if (bossImage) _sequence.Append(engine::DOScale(bossImage->transform(), 1.0f, 0.5f));
    if (defeat) {
        _sequence.Append(engine::DOScale(defeat->transform(), 1.0f, 0.5f).SetEase(Ease::OutBounce));
        _sequence.Join(engine::DOFade(defeat.get(), 1, 0.25f).OnComplete(sound(AudioType::BossDefeatStamp)));
    }
    if (multiplier) {
        _sequence.Append(engine::DOScale(multiplier.get(), 1.2f, 0.5f)
                             .SetEase(Ease::OutBack)
                             .OnStart(sound(AudioType::Multiplier))
                             .OnComplete([self] {
                                 // The selector starts moving only when fully grown, and receives
                                 // the rolled count as the base for its multiplied reward.
                                 if (self && self->multiplierSelector) self->multiplierSelector->StartLoopMovement(self->_appleCount);
                             }));
    }
    if (appleBtn) {
        // The pulse begins after the grow step ends, so it needs a checked reference to the
        // transform of its own.
        Ref<engine::Transform> apple(appleBtn.get());
        _sequence.Join(engine::DOScale(appleBtn.get(), 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([apple] {
            if (apple) engine::DOScale(apple.get(), 1.05f, 1).SetEase(Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
        }));
    }
    _sequence.AppendInterval(1);
    if (nextGroup) {
        _sequence.Append(engine::DOFade(nextGroup.get(), 1, 0.8f).OnStart([self] {
            // The alpha drops to 0 before the button is activated, so it fades in instead of
            // flashing up at full strength.
            if (self && self->nextGroup) self->nextGroup->set_alpha(0);
            if (self && self->nextBtn) self->nextBtn->gameObject()->SetActive(true);
        }));
    } else {
        _sequence.AppendCallback([self] {
            if (self && self->nextBtn) self->nextBtn->gameObject()->SetActive(true);
        });
    }
    if (shareBtn) _sequence.Join(engine::DOFade(shareBtn.get(), 1, 0.8f));
    // Ties the sequence to this menu through a liveness check, in addition to the kill in
    // OnDisable.
    _sequence.SetTarget(this, [self] { return static_cast<bool>(self); });
}

// Only reports the claim and slides the next button up by 150; the decision whether the base
// reward is still due is made in ShowGift.
void BossDefeatMenu::Claimed() {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) {
        const GamePlayManager* wave = GamePlayManager::Instance();
        analytics->LevelRewardedWatched(GameData::Wave(), wave ? wave->difficulty : "", "Multiplier");
    }
    if (nextBtn) engine::DOAnchorPos(nextBtn->gameObject()->rectTransform(), {0, 150}, 1).SetEase(Ease::Linear);
}

// ---- next and the gift bar ----

void BossDefeatMenu::ShowGift() {
    // A second press would pay the reward again and start a second gift sequence.
    if (nextPressed_) return;
    nextPressed_ = true;
    // One payment per screen: the base reward unless the multiplied one was paid; a pending
    // multiplier ad is dropped.
    MultiplierSelector* selector = multiplierSelector.get();
    if (!selector || selector->TakePayment()) AddApples(_appleCount);
    const int w = GameData::Wave();
    // The place of the completed wave in its group of three, with 0 standing for the third. The
    // saved wave is one ahead, so 5 means wave 4 was completed and gives 1, while 7 means wave 6
    // and gives 0.
    const int b = (((w - 1) % 3) + 3) % 3;
    completedPosition_ = b;
    // Shows the wave that ends the group: saved waves 5, 6 and 7 give places 1, 2 and 0, and all
    // three show 6.
    if (giftWaveText) giftWaveText->set_text(std::to_string(b != 0 ? w - b + 2 : w - 1));
    if (currentWaveText) currentWaveText->set_text(b != 0 ? std::to_string(b) + "/3" : "3/3");
    // The bar starts one step short of the new progress, so GiftFilled can animate the step: place
    // 1 starts at 0, place 2 at 1 and a full group at 2.
    const float start = b == 0 ? 2.0f : static_cast<float>(b - 1);
    for (engine::Slider* s : {giftSlider.get(), barSlider.get()})
        if (s) s->set_value(start);
    if (cuteKnife) cuteKnife->UpdateEyePositions(start / 3);
    engine::Log::Info("fill- " + std::to_string(b - 1));
    engine::Log::Info("wave " + std::to_string(b));
    if (giftBg) giftBg->SetActive(true);
    Ref<BossDefeatMenu> self(this);
    // Without a slider there is no pop-in to wait for, so the flow goes on at once instead of
    // stopping here.
    if (!giftSlider) {
        GiftFilled();
        return;
    }
    giftSlider->transform()->set_localScale({0, 0, 0});
    engine::DOScale(giftSlider->transform(), 1.0f, 0.7f)
        .SetEase(Ease::OutBack)
        .OnStart([] {
            if (SoundController* s = SoundController::Instance()) s->PlayAudio(AudioType::GiftPop, 1);
        })
        .OnComplete([self] {
            if (self) self->GiftFilled();
        });
}

void BossDefeatMenu::FillBar(float to, float seconds) {
    Ref<BossDefeatMenu> self(this);
    // Both sliders run the same tween, and the knife's eyes follow the bar slider, divided by 3 to
    // bring it into the range 0 to 1.
    for (engine::Slider* s : {giftSlider.get(), barSlider.get()}) {
        if (!s) continue;
        engine::DOValue(s, to, seconds).SetEase(Ease::Linear).OnUpdate([self] {
            if (self && self->cuteKnife && self->barSlider) self->cuteKnife->UpdateEyePositions(self->barSlider->value() / 3);
        });
    }
}

void BossDefeatMenu::GiftFilled() {
    const int b = completedPosition_;
    Ref<BossDefeatMenu> self(this);
    // The group is not complete, so there is no gift. The bar fills in 1.2 seconds and the timer
    // ends at 1.6, which leaves the result visible for a moment.
    if (b != 0) {
        nextWaveTimer_ = Timer2::Create(this, 1.6f);
        nextWaveTimer_
            ->AddCompleteCallback([self] {
                if (self) self->StartNewWave();
            })
            .Start();
        FillBar(static_cast<float>(b), 1.2f);
        return;
    }
    if (giftSlider) giftSlider->transform()->set_localScale({1, 1, 1});
    FillBar(3, 1.2f);
    // The delay equals the fill time, so the slider swells just as the bar becomes full.
    if (giftSlider) engine::DOScale(giftSlider->transform(), 1.2f, 0.3f).SetEase(Ease::OutQuad).SetDelay(1.2f);
    GiveGift();
}

void BossDefeatMenu::GiveGift() {
    const RcScriptable* rc = Rc();
    ItemProbabilityList<std::string> list;
    // While the temporary ad removal is active, the ad-free gift is left out of the draw and the
    // other weights share its chance.
    const bool adFree = GameData::TemRemoveAd();
    if (rc)
        for (const auto& [key, weight] : rc->rewardProbability)
            if (!(adFree && key == kGiftAdFree)) list.AddItem(key, weight);
    // An empty list or a draw without a result falls back to apples, so a full bar always leads to
    // a gift.
    const std::string gift = list.Count() > 0 ? list.GetRandomItem().value_or(kGiftApple) : kGiftApple;
    if (gift == kGiftKnife) {
        ShopMenu* shop = ShopMenu::Instance();
        bool given = false;
        Ref<BossDefeatMenu> self(this);
        if (shop) {
            // The callback has to run before this call returns, because it writes to the local
            // given, which is read right afterwards. The delayed steps inside it work on copies of
            // the category and item.
            shop->GetFirstLockKnife(
                0,
                [&given, self](int index, const std::string& category, const KnifeItem& item) {
                    given = true;
                    // The unlock is made before the wait, so leaving the screen early does not
                    // cost the player the knife; only the dialog comes later.
                    ShopMenu::SetKnifeUnlock(category, index, true, true);
                    Delay::Create(self.get()).Wait(kGiftDelay, [self, category, item] {
                        MenuControllerDdl* popups = MenuControllerDdl::Instance();
                        // With no dialog to show, nothing would later start the wave, so it is
                        // started here.
                        if (!popups || !popups->MenuExist(MenuType::KnifeUnlock)) {
                            if (self) self->StartNewWave();
                            return;
                        }
                        popups->OpenMenu(MenuType::KnifeUnlock, [self, category, item](Menu* menu) {
                            auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu);
                            if (!dialog) return;
                            dialog->UpdateData(category, item, [self](bool) {
                                if (self) self->StartNewWave();
                            });
                        });
                    });
                },
                {}, true);
        }
        if (given) return;
        // No shop or no locked knife left: the player gets apples instead.
        GiveReward();
        return;
    }
    if (gift == kGiftAdFree) {
        GiveAdFree();
        return;
    }
    // A key that is not known here still ends in a reward, with a warning in the log.
    if (gift != kGiftApple) engine::Log::Warningf("[BossDefeatMenu] Unknown gift \"{}\"; apples are given.", gift);
    GiveReward();
}

void BossDefeatMenu::GiveReward() {
    // Granted now; only the notice and the next wave wait.
    const int apples = engine::Random::Range(kGiftApplesMin, kGiftApplesMax);
    AddApples(apples);
    Ref<BossDefeatMenu> self(this);
    Delay::Create(this).Wait(kGiftDelay, [self, apples] {
        if (!self) return;
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(apples);
        // A second wait after the notice: the apples are shown after one kGiftDelay and the next
        // wave starts after two.
        Delay::Create(self.get()).Wait(kGiftDelay, [self] {
            if (self) self->StartNewWave();
        });
    });
}

void BossDefeatMenu::GiveAdFree() {
    const RcScriptable* rc = Rc();
    const int minutes = rc ? rc->adFreeTime : 0;
    // The end time is stored in UTC and takes effect before the dialog opens. Without a
    // configuration the length is 0 minutes.
    Timer::SetNextTime("RemoveAdTime", engine::Clock::UtcNow().AddMinutes(minutes));
    if (AdsManager* ads = AdsManager::FindInstance()) ads->DestroyBanner();
    Ref<BossDefeatMenu> self(this);
    Delay::Create(this).Wait(kGiftDelay, [self, minutes] {
        MenuControllerDdl* popups = MenuControllerDdl::Instance();
        if (!popups || !popups->MenuExist(MenuType::Congratulation)) {
            if (self) self->StartNewWave();
            return;
        }
        popups->OpenMenu(MenuType::Congratulation, [self, minutes](Menu* menu) {
            if (auto* dialog = dynamic_cast<CongratulationsMenu*>(menu)) dialog->ShowMenu(minutes, [self] {
                if (self) self->StartNewWave();
            });
        });
    });
}

void BossDefeatMenu::StartNewWave() {
    // Timers, delays and dialog callbacks can all end here, and a second call would set the game
    // up twice.
    if (waveStarted_) return;
    waveStarted_ = true;
    GamePlayManager* wave = GamePlayManager::Instance();
    // Written before SetupGame, so the label is already in place when the new wave is set up: wave
    // 7 becomes Normal.
    if (wave) wave->difficulty = WaveLabel(GameData::Wave());
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
    if (wave) wave->SetupGame();
}

void BossDefeatMenu::ShareBtn() {
    ShareManager* share = ShareManager::Instance();
    if (!share) return;
    share->ShareAppWithScore(GameOverMenu::ShareText(GameData::Wave(), GameManager::HighScore()),
                             [](ShareResult result, const std::string&) {
                                 // Only a completed share counts for the daily task, not a
                                 // cancelled one. The callback captures nothing, so it does not
                                 // depend on the menu still being there.
                                 if (result == ShareResult::Shared) DailyTaskMenu::Update(TaskIds::Share);
                             });
}
