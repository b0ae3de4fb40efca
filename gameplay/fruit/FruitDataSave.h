#pragma once
// PLACEHOLDER until the fruit mode is written: the drawn target of one fruit kind, kept by
// GameManager::fruitData. The fruit-mode engineer replaces this file whole.
#include <memory>

class FruitData;  // a fruit kind (data asset)

struct FruitDataSave {
    std::shared_ptr<FruitData> fruitData;
    int count = 0;
};
