/*
 * Declares the tile's parts, its cache and save names, and the state behind its buttons. SetupItem
 * gives the tile a game and may be called again for another one; UpdateUi then works out the lock
 * state afresh from that game and the saved data.
 */
#pragma once
// A tile of the web-game catalogue: name, logo and either the play button or the way to
// unlock the game (rewarded ad, apples or a wave), as the unlock table says.
#include <memory>
#include <optional>
#include <string>

#include "CrossPromotion/GameLockScriptable.h"
#include "CrossPromotion/MoreGameDataNew.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine
class Glide;
class TextPro;

class MoreGameItemNew : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "MoreGameItemNew";
    // The other more-games tiles use this folder too, so the same logo address leads to one cached
    // file.
    static constexpr const char* kCacheFolder = "MoreGames";
    // Part of the saved key: the id "chess" gives "isUnlock_chess". Changing it would lose the
    // unlocks players already have.
    static constexpr const char* kUnlockPrefix = "isUnlock_";
    static constexpr float kLogoFade = 0.2f;

    engine::Ref<engine::Image> logoImage;
    std::shared_ptr<engine::Texture> loading;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Button> watchAdBtn;
    engine::Ref<engine::Button> appleBtn;
    engine::Ref<engine::Text> appleText;
    engine::Ref<engine::Button> waveBtn;
    engine::Ref<TextPro> waveText;
    engine::Ref<engine::GameObject> lockObj;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetupItem(const GameItem& item);
    void UpdateUi();

    bool isUnlocked() const { return _isUnlocked; }
    const std::optional<GameItem>& item() const { return _item; }

    static std::string UnlockKey(const std::string& gameId) { return kUnlockPrefix + gameId; }

private:
    void UpdatePlayBtn();
    void OnPlay();
    void OnWatchAd();
    void OnApple();
    void OnWave();
    void Unlocked(engine::Button* usedButton);
    void LoadLogo();

    // Worked out again by each UpdateUi; what lasts between sessions is the flag saved under
    // UnlockKey.
    bool _isUnlocked = false;
    std::optional<GameItem> _item;
    // A copy of the table entry, empty when the table has none for this game.
    std::optional<GameUnlock> _gameLock;
    engine::Ref<Glide> _logoRequest;
};
