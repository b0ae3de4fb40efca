/*
 * Turns a star tap into either a store visit or a feedback mail. Start wires the buttons, OnEnable
 * puts the popup back to its unrated look, and OnStar chooses which of the two lower buttons
 * shows. OnStar and OnFeedBack only set a height target; Update then moves the panel frame by
 * frame until it gets there. Sending, rating and closing all end in CloseSelf, and OnDisable calls
 * the callback that ShowMenu stored.
 */
#include "services/rating/RateUsMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskMenu.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/services/android/Intents.h"
#include "platform/services/url/UrlOpener.h"
#include "services/ServiceSettings.h"
#include "services/rating/RateUsConstant.h"

namespace {

void SetLit(engine::Button* star, bool lit) {
    // The first child is the lit part of a star; a star without children is left as it is.
    if (!star || star->transform()->childCount() == 0) return;
    star->transform()->GetChild(0)->gameObject()->SetActive(lit);
}

}  // namespace

void RateUsMenu::ShowMenu(std::function<void()> close) { _close = std::move(close); }

void RateUsMenu::Start() {
    OnButtonPressed(closeBtn.get(), [this] { OnClose(); });
    OnButtonPressed(rateUsBtn.get(), [this] { OnRateUs(); });
    OnButtonPressed(feedBackBtn.get(), [this] { OnFeedBack(); });
    OnButtonPressed(sendFeedBackBtn.get(), [this] { OnSendFeedBack(); });
    // Each handler copies its own i, so the stars report 0 to 4 rather than one shared counter.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        OnButtonPressed(stars[static_cast<size_t>(i)].get(), [this, i] { OnStar(i); });
}

void RateUsMenu::OnEnable() {
    for (auto& star : stars) SetLit(star.get(), false);
    // Until a star is tapped the face is the one for value 3, which is four stars.
    if (emojiImage && emoji[3]) emojiImage->set_sprite(emoji[3]);
    if (defaultTitle) defaultTitle->SetActive(true);
    if (mainTitle) mainTitle->SetActive(false);
    Utils::SetActive(rateUsBtn.get(), false);
    Utils::SetActive(feedBackBtn.get(), true);
    // The feedback button is visible but dead until OnStar has run, so the form needs a rating
    // first.
    if (feedBackBtn) feedBackBtn->set_interactable(false);
    resize_ = Resize::None;
    // A form left open last time is folded at once, without the animation, because resize_ was
    // just set to None.
    if (isFormOpen()) {
        SetPanelHeight(startValue);
        sendFeedBackUI->SetActive(false);
        if (bottomUI) bottomUI->SetActive(true);
    }
}

void RateUsMenu::OnDisable() {
    // The callback is moved out and the member emptied before the call, so it runs once per
    // ShowMenu and may itself store a new one.
    auto close = std::move(_close);
    _close = {};
    if (close) close();
    GameData::set_IsRatingShow(false);
}

bool RateUsMenu::isFormOpen() const { return sendFeedBackUI && sendFeedBackUI->activeSelf(); }

void RateUsMenu::OnStar(int value) {
    // The value indexes three arrays of five, so it is forced into range: 7 becomes 4 and -1
    // becomes 0.
    value = std::clamp(value, 0, RateUsConstant::kStarCount - 1);
    if (defaultTitle) defaultTitle->SetActive(false);
    if (mainTitle) mainTitle->SetActive(true);
    // Value 2 lights stars 0, 1 and 2 and darkens 3 and 4, so a lower second choice also works.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) SetLit(stars[static_cast<size_t>(i)].get(), i <= value);
    if (title) title->SetWordID(RateUsConstant::Title[static_cast<size_t>(value)]);
    if (description) description->SetWordID(RateUsConstant::Description[static_cast<size_t>(value)]);
    if (emojiImage && emoji[static_cast<size_t>(value)]) emojiImage->set_sprite(emoji[static_cast<size_t>(value)]);
    if (feedBackBtn) feedBackBtn->set_interactable(true);
    const bool five = value == RateUsConstant::kStarCount - 1;
    Utils::SetActive(rateUsBtn.get(), five);
    Utils::SetActive(feedBackBtn.get(), !five);
    // Five stars need no form, so an open one is folded from endValue back to startValue.
    if (five && isFormOpen()) {
        _height = endValue;
        StartResize(startValue, true);
    }
}

void RateUsMenu::OnFeedBack() {
    _height = startValue;
    StartResize(endValue, false);
}

void RateUsMenu::StartResize(float target, bool reverse) {
    target_ = target;
    resize_ = reverse ? Resize::Collapsing : Resize::Opening;
    // Folding swaps the form for the bottom part before the panel moves; opening makes the
    // opposite swap in Update, after the panel has grown.
    if (reverse) {
        if (bottomUI) bottomUI->SetActive(true);
        if (sendFeedBackUI) sendFeedBackUI->SetActive(false);
    }
}

void RateUsMenu::SetPanelHeight(float h) {
    if (content) content->set_sizeDelta({width, h});
}

void RateUsMenu::Update() {
    if (resize_ == Resize::None) return;
    const float step = kResizeSpeed * engine::Time::deltaTime();
    if (resize_ == Resize::Opening) {
        _height += step;
        // _height may run past the target, but the drawn height is capped. Going from 900 to 1260
        // in steps of 20, step 18 lands on 1260 and step 19 reaches 1280, still drawn as 1260, and
        // ends the move.
        SetPanelHeight(std::min(_height, target_));
        if (_height <= target_) return;
        if (bottomUI) bottomUI->SetActive(false);
        if (sendFeedBackUI) sendFeedBackUI->SetActive(true);
    } else {
        _height -= step;
        SetPanelHeight(std::max(_height, target_));
        if (_height >= target_) return;
    }
    resize_ = Resize::None;
}

std::string RateUsMenu::DeviceDetails() {
    return fmt::format("App version: {}\nDevice Model: {}\nOperating System: {}\nProcessor Type: {}\nMemory Size: {}\n",
                       engine::Device::AppVersion(), engine::Device::DeviceModel(), engine::Device::OperatingSystem(),
                       engine::Device::ProcessorType(), engine::Device::SystemMemorySize());
}

std::string RateUsMenu::FeedbackBody(const std::string& text) { return text + "\n \n" + DeviceDetails(); }

void RateUsMenu::OnSendFeedBack() {
    // A missing input field counts as empty text and gets the same toast.
    const std::string text = feedBackTxt ? feedBackTxt->text() : std::string();
    if (text.empty()) {
        Toast::Show(WordIDs::EnterFewWordsID);
        return;
    }
    engine::services::MailIntent mail;
    mail.to = {ServiceSettings::Get().feedbackEmail};
    mail.subject = std::string(engine::Device::ProductName()) + " Feedback";
    mail.body = FeedbackBody(text);
    if (!engine::services::Intents::Instance().SendMail(mail)) {
        // Nothing took the mail: the player's text stays for another try.
        engine::Log::Warning("[RateUs] No mail app took the feedback; the text is kept.");
        Toast::Show(WordIDs::TryAgainlaterID);
        return;
    }
    if (feedBackTxt) feedBackTxt->set_text("");
    CloseSelf();
}

void RateUsMenu::OpenStorePage() {
    const ServiceSettings& settings = ServiceSettings::Get();
    GameManager* manager = GameManager::FindInstance();
    std::string page;
    // Without a manager the Android page is used, as it needs only the package id.
    if (!manager || manager->isAndroid) {
        page = ServiceSettings::Page(settings.androidStorePage, engine::Device::AppIdentifier());
    } else {
        page = ServiceSettings::Page(settings.appStorePage, manager->gameData ? manager->gameData->isoId : "");
    }
    engine::services::UrlOpener::Instance().Open(page);
}

void RateUsMenu::OnRateUs() {
    OpenStorePage();
    CloseSelf();
    // Only this path marks the rating as submitted and updates the daily task; it does so without
    // knowing whether the page opened.
    GameData::set_IsRatingSubmit(true);
    DailyTaskMenu::Update(TaskIds::RateUs);
}

void RateUsMenu::OnClose() { CloseSelf(); }

void RateUsMenu::CloseSelf() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
