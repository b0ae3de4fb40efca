#pragma once
// The challenge list on the popup layer (menu type Challenges): the tiles while the mode is
// unlocked, the locked panel with its unlock wave before. Opening it clears the bar's
// challenge dot. Its back button shows only outside the home scene, where the bar is absent.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class TextPro;

class ChallengesMenu : public Menu {
public:
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::GameObject> content1;
    engine::Ref<engine::GameObject> content2;
    engine::Ref<TextPro> unlockText;

    void Start() override;
    void OnEnable() override;

    void ShowMenu(bool isUnlock, int unlockAt);
    void BackBtn();
    void PlaySound();
};
