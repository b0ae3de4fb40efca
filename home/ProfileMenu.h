#pragma once
// The profile editor (popup layer): the player's name, and the avatar and frame catalogues
// with a preview. A picture is saved as the choice once unlocked: by the wave, for apples or
// for a rewarded ad. Saving a name or a picture raises EventHandler::UpdateProfile.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/containers/MulticastEvent.h"
#include "home/ProfileScriptable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

class ProfileMenu : public Menu {
public:
    static constexpr int kMinNameLength = 4;
    static constexpr int kMaxNameLength = 15;
    static constexpr float kNameToastSeconds = 1.5f;
    static constexpr const char* kNameToast = "Name between 4 to 15 characters";

    // The index of the picture just selected; the cells follow it.
    static inline MulticastEvent<int> SelectedItem;

    engine::Prefab cellTemplate;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> avatarBtn;
    engine::Ref<engine::Button> frameBtn;
    engine::Ref<engine::Image> profile;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Button> saveBtn;
    engine::Ref<engine::Text> saveTxt;
    engine::Ref<engine::Button> currencyBtn;
    engine::Ref<engine::Text> currencyTxt;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::Text> infoText;
    std::shared_ptr<const ProfileScriptable> profileData;
    std::array<engine::Ref<engine::Image>, 2> tabImage;
    std::array<std::shared_ptr<engine::Sprite>, 2> tabSprite;

    // The latest profile editor created.
    static ProfileMenu* Instance();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMenu();
    void LoadData(ProfileType type);
    void Selected(const ProfileData& data, int index);
    void UpdateBtn(bool isUnlock);
    void SaveBtn();
    void CurrencyBtn();
    void AdBtn();
    void OnSubmit(const std::string& name);
    void CloseBtn();

    // The name as it would be kept: control characters and invisible marks left out, blanks
    // at either end trimmed.
    static std::string CleanName(std::string_view name);

    ProfileType selectedProfileType() const { return _selectedProfileType; }
    std::optional<int> currentIndex() const;
    bool adPending() const { return _offer.pending(); }

private:
    // Stores the unlock of the picture captured when it was asked for, whatever the screen
    // shows by now.
    void Unlock(ProfileType type, int index);
    void ShowTabs(ProfileType type);
    void ShowPreview();

    std::optional<std::pair<ProfileData, int>> _currentItem;
    engine::Vector3 _tabScale{1, 1, 1};
    engine::Vector3 _tabScaleFlipped{-1, 1, 1};
    ProfileType _selectedProfileType = ProfileType::Avatar;
    RewardedOffer _offer;
};
