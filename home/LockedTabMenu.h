#pragma once
// A bottom-bar tab's screen on the popup layer while its own content is still to come: the
// locked state (padlock and unlock wave) below the tab's unlock wave, an empty state above.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class TextPro;

class LockedTabMenu : public Menu {
public:
    engine::Ref<engine::GameObject> lockedState;
    engine::Ref<engine::GameObject> emptyState;
    engine::Ref<TextPro> unlockText;

    void ShowMenu(bool isUnlocked, int unlockAt);
};
