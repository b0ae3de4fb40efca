#pragma once
// The statistics popup (popup layer): the player's name, avatar in its frame, wave, first-play
// date, knife hits, bosses defeated and waves won at the first try; its edit button opens
// the profile editor. It follows EventHandler::UpdateProfile while shown.
#include <memory>
#include <string>
#include <string_view>

#include "core/Menu.h"
#include "home/ProfileScriptable.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class StatsMenu : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> editBtn;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> playNameTxt;
    engine::Ref<engine::Text> dateTxt;
    engine::Ref<engine::Text> totalHitTxt;
    engine::Ref<engine::Text> bossDefeatTxt;
    engine::Ref<engine::Text> firstTry;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> avatar;
    std::shared_ptr<const ProfileScriptable> profileData;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void EditBtn();
    void CloseBtn();
    void UpdateProfile();

    // The stored first-play date ("yyyy-MM-dd") as day/month/year, the very day stored: it is
    // a calendar date, not a moment to move into another time zone. Empty (logged) when the
    // text is not such a date.
    static std::string FormatPlayDate(std::string_view stored);

private:
    void ShowStatistics();
};
