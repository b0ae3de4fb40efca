#pragma once
// Brings the translation table in for a unit test: the manager parses on worker threads and
// applies the results through the main-thread queue, so the test joins the workers and steps
// one frame per stage instead of waiting.
#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "platform/engine/Engine.h"

inline LocalizationManager* LoadLocalization(engine::Engine& eng) {
    LocalizationManager* manager = LocalizationManager::Instance();
    for (int stage = 0; manager && stage < 4 && !manager->isReady(); ++stage) {
        manager->JoinWorkers();
        eng.Step(1.0 / 60);
    }
    return manager;
}
