#pragma once
// Holds the older more-games views and shows or hides them with their close animation:
// the plain list or the category screen (as GameManager.moreGameCategoryUI chooses), and
// the dialog for one app.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class PlayAndInstallMenu;

class MoreGames : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> moreGamesMenu;
    engine::Ref<engine::GameObject> moreGamesCategoryMenu;
    engine::Ref<PlayAndInstallMenu> playAndInstallMenu;
    engine::Ref<engine::GameObject> currentMenu;

    static MoreGames* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* GetCurrentMenu() const;
    void ShowMenu(bool isActive);
    void ShowMenuDefault(bool isActive);
    void ShowMoreGamesCategoryMenu(bool isActive);
    void ShowPlayAndInstallMenu(bool isActive);
    void BackPress(std::function<void()> action = {});

private:
    static inline engine::Ref<MoreGames> instance_;
};
