/*
 * Shows one daily task as a row with its title, reward, progress and button. SetUp copies the task
 * in, and from then on Refresh redraws the row from stored progress and claim values, once per
 * second while enabled and again after a claim. The row keeps no state of its own: state() works
 * it out from storage each time, and both the drawing and the click follow it. Until SetUp has
 * run, ticks and clicks do nothing.
 */
#include "home/TaskItem.h"

#include <algorithm>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskMenu.h"
#include "home/DailyTaskUtils.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

// The titles that carry the task's count ("Clear stages: 10").
bool TitleTakesCount(WordIDs word) {
    switch (word) {
        case WordIDs::PlayMinutes:
        case WordIDs::WaveComplete:
        case WordIDs::DefeatBoss:
        case WordIDs::UnlockKnife:
        case WordIDs::DefeatChallengeBoss:
        case WordIDs::LevelComplete:
            return true;
        // A word not listed here is shown without a count, so a new counted title has to be added
        // above.
        default:
            return false;
    }
}

void Show(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void TaskItem::Start() {
    engine::Ref<TaskItem> self(this);
    Utils::OnButtonPressed(itemBtn.get(), [self] {
        if (self) self->OnClick();
    });
}

void TaskItem::OnEnable() {
    // Draws at once instead of leaving old content up until the first tick.
    Tick();
    EventHandler::OnSecondTick.Add(this, &TaskItem::Tick);
}

void TaskItem::OnDisable() {
    EventHandler::OnSecondTick.Remove(this);
    // A row hidden mid-slide comes back where it belongs, not half-faded aside.
    engine::DOKill(gameObject()->rectTransform());
    // The fade is optional: a row without a canvas group just has its position restored.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::DOKill(group);
        group->set_alpha(1);
    }
    gameObject()->rectTransform()->set_anchoredPosition(restPosition);
}

void TaskItem::SetUp(const DailyTaskItem& item) {
    dailyTaskItem = item;
    _menu = engine::Ref<DailyTaskMenu>(DailyTaskMenu::Instance());
    _isSetUp = true;
    if (title) {
        // A task id that names a known word gets the localized title; any other id falls back to
        // the task's own title, shown literally with markup off.
        if (const auto word = WordIdFromName(item.taskId)) {
            TextPro* words = title->GetComponent<TextPro>();
            // The component is added when it is missing, so setting the same row up again reuses
            // it.
            if (!words) words = title->gameObject()->AddComponent<TextPro>();
            if (TitleTakesCount(*word)) {
                words->SetWordID(*word, {std::to_string(item.taskCount)});
            } else {
                words->SetWordID(*word);
            }
        } else {
            title->set_supportRichText(false);
            title->set_text(item.taskTitle);
        }
    }
    if (reward) reward->set_text(std::to_string(item.rewardCount));
    Show(appleImage, false);
    Show(knifeImage, false);
    Refresh();
}

int TaskItem::Progress() const { return GameData::GetInt(DailyTaskMenu::ProgressKey(dailyTaskItem.taskId), 0); }

TaskItem::State TaskItem::state() const {
    // The claim is tested first because progress that reached the count would otherwise keep the
    // task claimable. With a count of 10, progress 9 is Go, 10 is Claim, and 10 with the claim
    // stored is Claimed.
    if (GameData::GetInt(DailyTaskMenu::ClaimedKey(dailyTaskItem.taskId), 0) == 1) return State::Claimed;
    return Progress() >= dailyTaskItem.taskCount ? State::Claim : State::Go;
}

void TaskItem::UpdateBtn(bool isGoBtn) {
    Show(yellowBtn, isGoBtn);
    // The green button serves both Claim and Claimed; Refresh tells them apart by text, colour and
    // sprite.
    if (greenBtn) greenBtn->gameObject()->SetActive(!isGoBtn);
}

void TaskItem::Refresh() {
    if (!_isSetUp) return;
    const State now = state();
    if (now == State::Go) {
        UpdateBtn(true);
    } else {
        // Index into both colors and sprite: 0 for claimable, 1 for claimed.
        const size_t look = now == State::Claimed ? 1 : 0;
        if (btnTxt) {
            btnTxt->SetWordID(now == State::Claimed ? WordIDs::ClaimedID : WordIDs::ClaimID);
            if (engine::Text* label = btnTxt->label()) label->set_color(colors[look]);
        }
        if (greenBtn && sprite[look]) greenBtn->set_sprite(sprite[look]);
        UpdateBtn(false);
    }
    ShowCount(Progress(), now);
    const bool claimed = now == State::Claimed;
    // The reward picture disappears once claimed, and a reward type other than these two shows
    // neither picture.
    Show(appleImage, !claimed && dailyTaskItem.rewardType == "apple");
    Show(knifeImage, !claimed && dailyTaskItem.rewardType == "knife");
}

void TaskItem::ShowCount(int progress, State now) {
    const int total = dailyTaskItem.taskCount;
    // A count of zero or less gives a full bar and avoids the division.
    float fill = total > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(total), 0.0f, 1.0f) : 1.0f;
    // Progress beyond the goal is cut to it, so 12 of 10 reads "10/10". The inner max keeps the
    // upper bound from falling below 0, which clamp does not allow.
    std::string text = std::to_string(std::clamp(progress, 0, std::max(total, 0))) + "/" + std::to_string(total);
    // The play task counts its time down while it runs; an hour or more shows its hours.
    if (dailyTaskItem.taskId == "PlayMinutes" && now == State::Go && _menu) {
        const int left = std::max(_menu->playTime, 0);
        text = Utils::TimeFormat(engine::TimeSpan::FromSeconds(left));
        // The count is in minutes and the time left in seconds: for 10 minutes with 150 seconds
        // left, 1 - 150 / 600 fills 0.75 of the bar.
        if (total > 0) fill = std::clamp(1.0f - static_cast<float>(left) / (total * 60.0f), 0.0f, 1.0f);
    }
    if (count) count->set_text(text);
    if (progressBar) progressBar->set_fillAmount(now == State::Go ? fill : 1.0f);
}

void TaskItem::Tick() { Refresh(); }

void TaskItem::OnClick() {
    if (!_isSetUp) return;
    // The state is read again at the click, so it can be newer than what the last tick drew.
    switch (state()) {
        case State::Go:
            DailyTaskUtils::InvokeOnItemClick(this, false);
            return;
        case State::Claimed:
            Toast::Show(WordIDs::AlreadyClaimedID);
            return;
        case State::Claim:
            DailyTaskUtils::InvokeOnItemClick(this, true);
            // Redraws straight after the claim has been passed on, without waiting for the next
            // tick.
            Refresh();
            return;
    }
}
