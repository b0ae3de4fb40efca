#pragma once
// The fruit mode in the real game, headless: boots, then opens scene 4 with the mode set.
// Helpers find ring fruits and tiles and play a cut on a fruit of a chosen kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/support/Harness.h"

class FruitFixture : public ::testing::Test {
protected:
    // Boots, lets prepare set stored values and the global state, then opens scene 4.
    void Open(int level = 1, bool tutorial = false, const std::function<void(GameManager&)>& prepare = {},
              harness::Config config = {}) {
        h_.reset();
        h_ = std::make_unique<harness::Harness>(config);
        GameData::set_FruitLevel(level);
        GameData::set_IsFruitTutorial(tutorial);
        GameManager& gm = *GameManager::Instance();
        gm.gameMode = GameMode::FruitHit;
        if (prepare) prepare(gm);
        Reload();
    }
    void Reload() {
        engine::SceneManager::LoadScene(4);
        h_->StepFrames(3);
        ASSERT_NE(FruitGamePlayManager::FindInstance(), nullptr);
    }

    harness::Harness& h() { return *h_; }
    FruitGamePlayManager& fruit() { return *FruitGamePlayManager::FindInstance(); }
    GameManager& gm() { return *GameManager::Instance(); }

    // Cuts a ring fruit made to be of kind tag, as a knife would.
    void Cut(const std::string& tag, Knife* knife = nullptr) {
        Fruit* f = fruit().fruits[7].get();
        f->SetFruit();
        f->gameObject()->set_tag(tag);
        f->OnKnifeHit(knife);
    }
    // The first target tag of the level and its remaining count.
    std::string FirstTarget() { return fruit()._targetItem.begin()->first; }

private:
    std::unique_ptr<harness::Harness> h_;
};
