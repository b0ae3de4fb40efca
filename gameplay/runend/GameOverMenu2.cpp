/*
 * Fills the wave-failed screen when it opens and turns its buttons into scene loads. A skip pays
 * apples, raises the stored wave and then takes the replay path, so the reloaded scene starts on
 * the next wave. The exits share _leaving, which OnEnable clears and the first exit sets, so two
 * quick taps cannot start two loads.
 */
#include "gameplay/runend/GameOverMenu2.h"

#include <climits>
#include <string>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/runend/WaveStrip.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void GameOverMenu2::Start() {
    // The handlers hold a Ref and test it on each press, so a press that arrives after the menu is
    // gone does nothing.
    engine::Ref<GameOverMenu2> self(this);
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
    OnButtonPressed(restartBtn.get(), [self] {
        if (self) self->RestartBtn();
    });
    OnButtonPressed(skipWaveBtn.get(), [self] {
        if (self) self->SkipWaveBtn();
    });
}

void GameOverMenu2::OnEnable() {
    _leaving = false;
    GameManager* manager = GameManager::Instance();
    _gameManager = engine::Ref<GameManager>(manager);
    const int remote = manager && manager->rcScriptable ? manager->rcScriptable->skipWaveApple : 0;
    // A price of zero or less, or no remote settings, falls back to 60 apples.
    _skipApples = remote > 0 ? remote : kDefaultSkipApples;
    if (waveTxt) waveTxt->set_text(std::to_string(GameData::Wave()));
    if (skipCountTxt) skipCountTxt->set_text(std::to_string(_skipApples));
    UpdateText();
    GameData::set_IsFirstTryOnLevel(1);
}

void GameOverMenu2::UpdateText() {
    std::vector<engine::Text*> labels;
    for (const auto& label : waveTexts) labels.push_back(label.get());
    ShowWaveStrip(WaveStrip::For(GameData::Wave(), static_cast<int>(labels.size()), kCurrentSlot), labels, waveSprite,
                  fillBar.get());
}

void GameOverMenu2::SkipWaveBtn() {
    if (_leaving) return;
    // _leaving stays false here, so the player can buy apples and tap skip again.
    if (GameManager::Apple() < _skipApples) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - _skipApples);
    const int wave = GameData::Wave();
    // The wave stays at INT_MAX instead of overflowing.
    GameData::set_Wave(wave < INT_MAX ? wave + 1 : wave);
    // _leaving must still be false at this call; setting it earlier in this method would make
    // RestartBtn return without reloading.
    RestartBtn();
}

void GameOverMenu2::RestartBtn() {
    if (_leaving) return;
    _leaving = true;
    // GamePlayManager::RestartInterstitial compares this count with its ad threshold when the next
    // run starts.
    if (GameManager* manager = _gameManager.get()) ++manager->gameRestartCount;
    LevelLoader::ReloadLevel();
}

void GameOverMenu2::StartNewWave() { RestartBtn(); }

void GameOverMenu2::CloseBtn() {
    if (_leaving) return;
    _leaving = true;
    engine::Tweens().KillAll();
    LevelLoader::LoadLevel(GameScene::Home);
}
