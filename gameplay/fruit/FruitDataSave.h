#pragma once
// A drawn target of a fruit level: the kind and the count drawn for it. GameManager keeps the
// running level's targets in this form so that a replay plays the same level.
#include <memory>

#include "gameplay/fruit/FruitData.h"

class FruitDataSave {
public:
    FruitDataSave() = default;
    FruitDataSave(std::shared_ptr<FruitData> kind, int drawnCount) : fruitData(std::move(kind)), count(drawnCount) {}

    std::shared_ptr<FruitData> fruitData;
    int count = 0;
};
