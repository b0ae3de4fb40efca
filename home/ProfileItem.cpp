/*
 * Shows one avatar or frame and keeps its marker and lock up to date. ProfileMenu calls SetUp
 * after creating the cell. A tap raises SelectedItem, which reaches the enabled cells, and then
 * hands the cell's data to the menu's Selected.
 */
#include "home/ProfileItem.h"

#include "core/GameData.h"
#include "home/ProfileMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

void ProfileItem::Start() {
    if (!button) return;
    engine::Ref<ProfileItem> self(this);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
        if (self) self->OnBtnClick();
    });
}

void ProfileItem::OnEnable() { ProfileMenu::SelectedItem.Add(this, &ProfileItem::SelectedItem); }

void ProfileItem::OnDisable() { ProfileMenu::SelectedItem.Remove(this); }

void ProfileItem::SetUp(int index, const ProfileData& data, ProfileType type) {
    _index = index;
    _profileData = data;
    _profileType = type;
    if (image) image->set_sprite(data.sprite);
    ProfileMenu* menu = ProfileMenu::Instance();
    const int chosen = menu && menu->profileData ? menu->profileData->SelectedIndex(type) : 0;
    SelectedItem(chosen);
    // A level picture unlocks itself here once the wave is high enough: with a count of 10, wave
    // 10 passes and wave 9 does not. UpdateItem then redraws the lock that SelectedItem set just
    // above.
    if (data.unlockType == ProfileUnlockType::Level && !ProfileScriptable::IsUnlocked(type, index) &&
        data.count <= GameData::Wave()) {
        GameData::SetBool(ProfileScriptable::UnlockKey(type, index), true);
        UpdateItem();
    }
    // Comes after the unlock, so that the menu reads the new state when it chooses its buttons.
    if (menu && index == chosen) menu->Selected(data, index);
}

void ProfileItem::SelectedItem(int index) {
    if (selected) selected->SetActive(index == _index);
    UpdateItem();
}

void ProfileItem::UpdateItem() {
    if (lockObj) lockObj->SetActive(!ProfileScriptable::IsUnlocked(_profileType, _index));
}

void ProfileItem::OnBtnClick() {
    ProfileMenu::SelectedItem.Raise(_index);
    if (ProfileMenu* menu = ProfileMenu::Instance()) menu->Selected(_profileData, _index);
}
