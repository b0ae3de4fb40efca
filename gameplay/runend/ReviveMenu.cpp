#include "gameplay/runend/ReviveMenu.h"

#include <utility>

#include "core/GameManager.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

void ReviveMenu::OnEnable() {
    ReviveMenuBase::OnEnable();
    const GameManager* manager = _gameManager.get();
    _gameMode = manager ? manager->gameMode : GameMode::None;
    std::shared_ptr<engine::Sprite> sprite = engine::SpriteRegistry::Get("knife/" + GameManager::SelectedKnife());
    if (!sprite) sprite = engine::SpriteRegistry::Get("knife/default");
    UpdateKnifeImage(std::move(sprite));
}

void ReviveMenu::UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (knifeImage) knifeImage->set_sprite(std::move(sprite));
}
