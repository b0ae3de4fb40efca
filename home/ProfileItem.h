#pragma once
// One picture cell of the profile editor: the picture, its lock and the selection marker.
// It follows ProfileMenu::SelectedItem while enabled.
#include "home/ProfileScriptable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class ProfileItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp(int index, const ProfileData& data, ProfileType type);
    // The marker shows on the cell of index; the lock follows the stored unlock.
    void SelectedItem(int index);
    void UpdateItem();
    void OnBtnClick();

    int index() const { return _index; }
    ProfileType profileType() const { return _profileType; }

private:
    int _index = 0;
    ProfileData _profileData;
    ProfileType _profileType = ProfileType::Avatar;
};
