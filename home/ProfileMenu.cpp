/*
 * Runs the profile editor, where a player picks, unlocks and saves an avatar or frame and edits a
 * name. LoadData fills the cells of a tab; a cell reports itself through Selected, which sets
 * _currentItem, and the buttons act on that item within _selectedProfileType. CurrencyBtn and
 * AdBtn end in Unlock, which stores the unlock and refreshes the screen. SaveBtn and OnSubmit
 * store the choice or the name and announce it through InvokeUpdateProfile.
 */
#include "home/ProfileMenu.h"

#include <fmt/format.h>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toasty.h"
#include "home/ProfileItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Utf8.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr const char* kTag = "[ProfileMenu]";
constexpr const char* kSelectedText = "Selected";
constexpr const char* kSaveText = "Save";
constexpr const char* kUnlockAtWave = "Unlock at wave {0}";

engine::Ref<ProfileMenu> instance_;

// Covers both Unicode control blocks, 0x00 to 0x1f and 0x80 to 0x9f, and the delete character
// 0x7f.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Marks that change how text runs or hide characters: a name must read as it is shown.
bool IsInvisibleMark(char32_t c) {
    // The joiners 0x200c and 0x200d are not in this set, so they stay in a name; some scripts and
    // emoji sequences rely on them.
    return c == 0xfffd || c == 0x200b || c == 0x2060 || c == 0xfeff || (c >= 0x200e && c <= 0x200f) ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

// No-break and wide spaces count as blank too, so a name made only of 0x3000 trims to nothing.
bool IsBlank(char32_t c) {
    return c == 0x20 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

}  // namespace

ProfileMenu* ProfileMenu::Instance() { return instance_.get(); }

void ProfileMenu::Awake() {
    Menu::Awake();
    // Replaces any earlier instance, which is why OnDestroy clears the slot only when it still
    // holds this one.
    instance_ = engine::Ref<ProfileMenu>(this);
}

void ProfileMenu::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void ProfileMenu::Start() {
    engine::Ref<ProfileMenu> self(this);
    auto bind = [this, self](engine::Button* button, void (ProfileMenu::*handler)()) {
        OnButtonPressed(button, [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(closeBtn.get(), &ProfileMenu::CloseBtn);
    bind(saveBtn.get(), &ProfileMenu::SaveBtn);
    bind(currencyBtn.get(), &ProfileMenu::CurrencyBtn);
    bind(adBtn.get(), &ProfileMenu::AdBtn);
    OnButtonPressed(avatarBtn.get(), [self] {
        if (self) self->LoadData(ProfileType::Avatar);
    });
    OnButtonPressed(frameBtn.get(), [self] {
        if (self) self->LoadData(ProfileType::Frame);
    });
    if (input) {
        input->set_characterLimit(kMaxNameLength);
        input->onSubmit.AddListener([self](const std::string& name) {
            if (self) self->OnSubmit(name);
        });
    }
}

// A closed editor's ad offer is over: a late completion unlocks nothing.
void ProfileMenu::OnDisable() { _offer.Cancel(); }

void ProfileMenu::ShowMenu() {
    if (input) input->SetTextWithoutNotify(GameData::PlayerName());
    LoadData(ProfileType::Avatar);
}

void ProfileMenu::ShowTabs(ProfileType type) {
    const bool avatars = type == ProfileType::Avatar;
    for (std::size_t i = 0; i < tabImage.size(); ++i) {
        engine::Image* tab = tabImage[i].get();
        if (!tab) continue;
        tab->transform()->set_localScale(avatars ? _tabScale : _tabScaleFlipped);
        // On the avatar tab each image takes the sprite of its own index; on the frame tab image 0
        // takes sprite 1 and image 1 takes sprite 0. The 1 - i form holds for two tabs only.
        tab->set_sprite(tabSprite[avatars ? i : 1 - i]);
    }
}

void ProfileMenu::LoadData(ProfileType type) {
    _selectedProfileType = type;
    // Dropped before the new cells are made, so that the buttons cannot act on an index that
    // belongs to the other tab's list.
    _currentItem.reset();
    ShowTabs(type);
    engine::Transform* parent = content.get();
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* cell = parent->GetChild(i)->gameObject();
        // Destroy takes effect later, so the cell is switched off first. That hides it and,
        // through its OnDisable, stops it listening to SelectedItem before the new cells arrive.
        cell->SetActive(false);
        engine::Destroy(cell);
    }
    if (!profileData) return;
    const auto& list = profileData->List(type);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* cell = engine::Instantiate<ProfileItem>(cellTemplate, parent);
        if (!cell) return;
        // The cell that holds the stored choice calls Selected from within SetUp, which is how
        // _currentItem is filled again after the reset above.
        cell->SetUp(static_cast<int>(i), list[i], type);
    }
}

std::optional<int> ProfileMenu::currentIndex() const {
    if (!_currentItem) return std::nullopt;
    return _currentItem->second;
}

void ProfileMenu::Selected(const ProfileData& data, int index) {
    _currentItem = std::make_pair(data, index);
    UpdateBtn(ProfileScriptable::IsUnlocked(_selectedProfileType, index));
}

// The picked item goes into the image of its own kind and ShowSelected fills the other one, so an
// avatar can be judged together with a frame before it is saved.
void ProfileMenu::ShowPreview() {
    if (!_currentItem || !profileData) return;
    const bool frames = _selectedProfileType == ProfileType::Frame;
    engine::Image* current = frames ? frame.get() : profile.get();
    if (current) current->set_sprite(_currentItem->first.sprite);
    profileData->ShowSelected(frames ? profile.get() : frame.get(), frames ? ProfileType::Avatar : ProfileType::Frame);
}

void ProfileMenu::UpdateBtn(bool isUnlock) {
    if (!_currentItem) return;
    const ProfileData& data = _currentItem->first;
    // An unlocked item shows only the save button, and a locked one only the control for its
    // unlock type, so at most one of these four is on.
    SetActive(saveBtn.get(), isUnlock);
    SetActive(infoText.get(), !isUnlock && data.unlockType == ProfileUnlockType::Level);
    SetActive(currencyBtn.get(), !isUnlock && data.unlockType == ProfileUnlockType::Currency);
    SetActive(adBtn.get(), !isUnlock && data.unlockType == ProfileUnlockType::Ad);
    if (!isUnlock && infoText && data.unlockType == ProfileUnlockType::Level)
        infoText->set_text(fmt::format(kUnlockAtWave, data.count));
    if (!isUnlock && currencyTxt && data.unlockType == ProfileUnlockType::Currency)
        currencyTxt->set_text(fmt::format("{0}", data.count));
    ShowPreview();
    const int stored =
        _selectedProfileType == ProfileType::Frame ? GameData::SelectedFrame() : GameData::SelectedAvatar();
    if (saveTxt) saveTxt->set_text(_currentItem->second == stored ? kSelectedText : kSaveText);
}

void ProfileMenu::Unlock(ProfileType type, int index) {
    GameData::SetBool(ProfileScriptable::UnlockKey(type, index), true);
    engine::Log::Infof("{} {} {} is unlocked.", kTag, ProfileTypeName(type), index);
    // The cells and buttons on screen belong to the tab shown now.
    if (type != _selectedProfileType) return;
    // The buttons change only if the unlocked item is still the picked one, as the player may have
    // chosen another while an ad was running.
    if (_currentItem && _currentItem->second == index) UpdateBtn(true);
    SelectedItem.Raise(index);
}

void ProfileMenu::CurrencyBtn() {
    if (!_currentItem || _currentItem->first.unlockType != ProfileUnlockType::Currency) return;
    const int index = _currentItem->second;
    // An item that is already unlocked returns before the price is taken, so a second tap is not
    // charged.
    if (ProfileScriptable::IsUnlocked(_selectedProfileType, index)) return;
    const int price = _currentItem->first.count;
    // Having exactly the price is enough: at a price of 50, 50 apples buy the item and leave 0,
    // while 49 open the apple shop.
    if (GameManager::Apple() < price) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - price);
    Unlock(_selectedProfileType, index);
}

void ProfileMenu::AdBtn() {
    if (!_currentItem || _currentItem->first.unlockType != ProfileUnlockType::Ad) return;
    // Type and index are copied at the tap, because the tab or the picked item may change before
    // the ad completes; the unlock belongs to what was offered.
    const ProfileType type = _selectedProfileType;
    const int index = _currentItem->second;
    if (ProfileScriptable::IsUnlocked(type, index)) return;
    engine::Ref<ProfileMenu> self(this);
    _offer.Request([self, type, index] {
        if (self) self->Unlock(type, index);
    });
}

void ProfileMenu::SaveBtn() {
    if (!_currentItem) return;
    const int index = _currentItem->second;
    if (!ProfileScriptable::IsUnlocked(_selectedProfileType, index)) return;
    if (_selectedProfileType == ProfileType::Frame)
        GameData::set_SelectedFrame(index);
    else
        GameData::set_SelectedAvatar(index);
    // Runs after the store, so the picked index now equals the stored one and the caption turns to
    // Selected.
    UpdateBtn(true);
    EventHandler::InvokeUpdateProfile();
}

std::string ProfileMenu::CleanName(std::string_view name) {
    std::u32string kept;
    // Marks go before the trimming, so a blank hidden behind one is still found: 0x200b, a space
    // and Ann give Ann.
    for (char32_t c : engine::utf8::Decode(name))
        if (!IsControl(c) && !IsInvisibleMark(c)) kept.push_back(c);
    std::size_t begin = 0;
    while (begin < kept.size() && IsBlank(kept[begin])) ++begin;
    std::size_t end = kept.size();
    while (end > begin && IsBlank(kept[end - 1])) --end;
    // Blanks inside the name are kept. When nothing but blanks is left, begin equals end and the
    // result is empty.
    return engine::utf8::Encode(std::u32string_view(kept).substr(begin, end - begin));
}

void ProfileMenu::OnSubmit(const std::string& name) {
    const std::string clean = CleanName(name);
    // Measured on the cleaned name, so blanks at the ends do not help a short one pass. A refused
    // name leaves the stored one as it was.
    const auto length = static_cast<int>(engine::utf8::Length(clean));
    if (length < kMinNameLength || length > kMaxNameLength) {
        if (Toasty* toasty = Toasty::Instance()) toasty->ShowMessage(kNameToast, kNameToastSeconds, ToastyImage::None);
        return;
    }
    GameData::set_PlayerName(clean);
    if (input) input->SetTextWithoutNotify(clean);
    engine::Log::Infof("{} The player's name is saved.", kTag);
    EventHandler::InvokeUpdateProfile();
}

void ProfileMenu::CloseBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
