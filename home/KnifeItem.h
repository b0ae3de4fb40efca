#pragma once
// The records of the knife catalogue: one knife with its unlock rule, a category of knives,
// and an owned knife as the collection lists it. A knife is named by its category id, a
// slash and its knife id ("Daggers/Seramasax").
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {
struct Sprite;
}

// Descriptive only: the category a knife sits in decides how it is unlocked.
enum class UnlockType : int { Apple = 0, WatchAd = 1, Boss = 2, Challenge = 3, Owned = 4 };

class UnlockCondition {
public:
    UnlockType type = UnlockType::Apple;
    // Apple price, ads to watch, boss defeats or the challenge stage, by category.
    int count = 0;
    // The boss id, or the challenge key "Challenge{n}".
    std::string refId;
    // The boss or challenge name the shop shows.
    std::string refName;
};

class KnifeItem {
public:
    std::string knifeId;
    // Names of the picture and of the template thrown in play; resolved by the shop.
    std::string spriteName;
    std::string prefabName;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Prefab prefab;
    UnlockCondition condition;
};

class KnifeCategory {
public:
    std::string categoryName;
    std::vector<KnifeItem> items;  // a knife's index is its position here
};

class KnifeCollection {
public:
    int categoryIndex = 0;
    std::string category;
    KnifeItem knife;
};
