/*
 * Shows the player's statistics and profile in a popup. Enabling it subscribes to profile changes
 * and then draws everything once. After that the name, avatar and frame are redrawn on each
 * profile event, while the numbers and the date stay as read until the popup is next enabled.
 * Disabling it ends the subscription.
 */
#include "home/StatsMenu.h"

#include <fmt/format.h>

#include "core/EventHandler.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "home/ProfileMenu.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

// Caps how much of an unreadable stored date is copied into the log.
constexpr std::size_t kQuotedDate = 24;

void SetNumber(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->set_text(fmt::format("{0}", value));
}

}  // namespace

void StatsMenu::Start() {
    engine::Ref<StatsMenu> self(this);
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
    OnButtonPressed(editBtn.get(), [self] {
        if (self) self->EditBtn();
    });
}

void StatsMenu::OnEnable() {
    EventHandler::UpdateProfile.Add(this, &StatsMenu::UpdateProfile);
    UpdateProfile();
    ShowStatistics();
}

void StatsMenu::OnDisable() { EventHandler::UpdateProfile.Remove(this); }

void StatsMenu::UpdateProfile() {
    // Without profile data the two images keep what they showed; the name is still updated.
    if (profileData) {
        profileData->ShowSelected(avatar.get(), ProfileType::Avatar);
        profileData->ShowSelected(frame.get(), ProfileType::Frame);
    }
    if (playNameTxt) {
        // A stored name is outside text: shown exactly as written.
        playNameTxt->set_supportRichText(false);
        playNameTxt->set_text(GameData::PlayerName());
    }
}

void StatsMenu::ShowStatistics() {
    SetNumber(levelTxt, GameData::Wave());
    if (dateTxt) dateTxt->set_text(FormatPlayDate(GameData::PlayDate()));
    SetNumber(totalHitTxt, GameManager::TotalHit());
    SetNumber(bossDefeatTxt, GameData::BossDefeat());
    SetNumber(firstTry, GameData::TotalFirstTryWins());
}

std::string StatsMenu::FormatPlayDate(std::string_view stored) {
    engine::DateTime date;
    // An empty text means there is nothing to show, so it returns before the parse and logs no
    // warning.
    if (stored.empty()) return {};
    if (!engine::DateTime::TryParseExact(stored, kStoredDateFormat, date)) {
        engine::Log::Warningf("[StatsMenu] The stored first-play date \"{}\" is not a date; none is shown.",
                              stored.substr(0, kQuotedDate));
        return {};
    }
    // Day and month are written without leading zeros: "2024-03-07" becomes "7/3/2024".
    return fmt::format("{0}/{1}/{2}", date.Day(), date.Month(), date.Year());
}

void StatsMenu::EditBtn() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    popups->OpenMenu(MenuType::Profile, [](Menu* menu) {
        // The profile editor is filled once the popup layer hands over the opened menu; a menu of
        // another type is left alone.
        if (auto* profile = dynamic_cast<ProfileMenu*>(menu)) profile->ShowMenu();
    });
}

void StatsMenu::CloseBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
