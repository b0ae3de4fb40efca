#pragma once
// One wheel slot: its picture and label, and the sector it currently carries.
#include <memory>
#include <string>

#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

class ItemSpin : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

    void SetUp(const std::shared_ptr<engine::Sprite>& sprite, const std::string& label);
};

struct FortuneWheelSector {
    SpinRewardType itemTypes = SpinRewardType::Apple;
    engine::Ref<ItemSpin> item;
    std::string rewardTxt = "100";
    int rewardValue = 100;
    int probability = 100;
};
