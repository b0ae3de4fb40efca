#pragma once
// One wave of the wave map: its number on a board picture, marked done, current (the
// playing knife, or the boss knife on a boss wave) or to come, with the path to the next.
#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

class WaveListItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    std::array<std::shared_ptr<engine::Sprite>, 3> boardSprites;  // to come, done, boss
    engine::Ref<engine::GameObject> playingKnife;
    engine::Ref<engine::GameObject> bossKnife;
    engine::Ref<engine::GameObject> complete;
    engine::Ref<engine::GameObject> glint;
    engine::Ref<engine::Image> line;
    engine::Ref<engine::Image> lineTop;
    std::array<engine::Color, 2> colors{};  // path to come, path done
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> gift;
    int _waveIndex = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetItemData(int index);
    bool BossFight(int value);
    void OnTap();
};
