/*
 * Accepts two record types through overloaded SetData calls and keeps one copy of each, so the
 * button actions work without the caller's data; SetData has to come before Install or Play.
 */
#pragma once
// The dialog for one app of the category screen: install it from the store or play it on
// the web.
#include <memory>
#include <optional>

#include "CrossPromotion/MoreGameDataNew.h"
#include "CrossPromotion/MoreGameRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class PlayAndInstallMenu : public engine::Behaviour {
public:
    // Scale and half-period of the endless pulse on the install button, started in Start.
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.5f;

    engine::Ref<engine::Button> installNow;
    engine::Ref<engine::Button> playNow;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Image> bgImage;
    std::shared_ptr<engine::Texture> loading;

    void Start() override;
    void OnDestroy() override;

    void SetData(const ItemCategoryCard& card);
    void SetData(const GameItem& item);
    void Install();
    void Play();
    void Close();

    bool isCategory() const { return _isCategory; }

private:
    void ShowLogo(const std::string& url, const std::string& fileName);
    std::string ShownName() const;

    GameItem _itemCard;
    ItemCategoryCard _itemCategoryCard;
    // Tells which of the two records above is current: true after SetData with a category card,
    // false after SetData with a game.
    bool _isCategory = false;
};
