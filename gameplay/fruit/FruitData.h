#pragma once
// A fruit kind of the fruit mode: the tag its ring fruits take (the knife tells kinds apart
// by it), its whole and cut pictures, its base weight on the ring and its juice colours.
// The kinds come from the data asset "FruitData"; the last two never become targets, so
// "Apple" (pays an apple) and "Bomb" (ends the run) stand there.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
struct Sprite;
}

// Two-colour juice gradient: particles and splashes start between the two.
struct FruitGradient {
    engine::Color from = engine::Color::white();
    engine::Color to = engine::Color::white();
};

class FruitData {
public:
    static constexpr const char* kAppleTag = "Apple";
    static constexpr const char* kBombTag = "Bomb";
    static constexpr double kMinProbability = 1;
    static constexpr double kMaxProbability = 90;
    // A target kind weighs its probability plus this bonus on the ring.
    static constexpr double kTargetBonus = 10;

    std::string tag;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Sprite> halfSprite;
    double probability = 10;
    FruitGradient gradient;
    // Sprite names, as the asset gives them.
    std::string spriteName;
    std::string halfSpriteName;
};

// The kind list of the asset, checked: every weight within 1..90, distinct non-empty tags,
// Apple and Bomb the last two, and at least two kinds more than the most targets a level
// asks for.
class FruitKinds {
public:
    static constexpr const char* kAssetName = "FruitData";
    static constexpr int kMaxTargets = 4;
    static constexpr int kMaxKinds = 32;

    std::vector<std::shared_ptr<FruitData>> kinds;

    // None (logged) when the text does not hold a valid kind list.
    static std::shared_ptr<FruitKinds> FromJson(std::string_view text);
    // Empty text when the list is usable, else why not.
    static std::string Check(const std::vector<std::shared_ptr<FruitData>>& kinds);
    // The shipped asset, read once; none (logged) when it does not read.
    static std::shared_ptr<const FruitKinds> Instance();
    // Resolves the sprite names of every kind through the sprite registry.
    void ResolveSprites() const;
};
