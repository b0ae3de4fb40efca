#pragma once
// The wave mode's alternative wave-failed screen (menu type GameOver2): a strip of wave
// numbers, a replay, home, and a skip of the failed wave for apples.
#include <memory>
#include <vector>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class GameManager;

class GameOverMenu2 : public Menu {
public:
    static constexpr int kDefaultSkipApples = 60;
    static constexpr int kCurrentSlot = 2;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> waveTxt;
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> skipWaveBtn;
    engine::Ref<engine::Text> skipCountTxt;
    std::vector<engine::Ref<engine::Text>> waveTexts;
    std::vector<std::shared_ptr<engine::Sprite>> waveSprite;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<GameManager> _gameManager;
    int _skipApples = kDefaultSkipApples;

    void Start() override;
    void OnEnable() override;

    void CloseBtn();
    void RestartBtn();
    void SkipWaveBtn();
    void StartNewWave();
    void UpdateText();

private:
    bool _leaving = false;  // a scene load is under way: further taps do nothing
};
