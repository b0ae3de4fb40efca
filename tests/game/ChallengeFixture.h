#pragma once
// The challenge mode in the real game, headless: boots, stores the chosen challenge's level,
// then opens scene 3 with the mode set. Helpers land a knife on the board as a thrown one
// would and walk the cycle's stages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/CircleChallenge.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/Scene.h"
#include "tests/game/WaveFixture.h"

class ChallengeFixture : public WaveFixture {
protected:
    // Boots, lets prepare act (reach home, script the services), stores `level` for challenge
    // n and opens scene 3 with the mode set.
    void OpenChallenge(int n, int level = 1, const std::function<void(GameManager&)>& prepare = {},
                       harness::Config config = {}) {
        Boot(config);
        GameManager& gm = *GameManager::Instance();
        if (prepare) prepare(gm);
        gm.gameMode = GameMode::Challenge;
        gm.selectedChallenge = n;
        GameData::SetInt(ChallengeGamePlayManager::LevelKey(n), level);
        engine::SceneManager::LoadScene(3);
        h().StepFrames(3);
        ASSERT_NE(ChallengeGamePlayManager::FindInstance(), nullptr);
    }

    ChallengeGamePlayManager& mode() { return *ChallengeGamePlayManager::FindInstance(); }
    CircleChallenge* circle() { return mode()._currentCircle.get(); }
    MenuType Type() { return MenuController::Instance()->Type(); }

    // The waiting knife once it has moved in.
    Knife* Waiting() {
        Knife* k = mode()._currentKnife.get();
        if (!k || k->isFire || k->transform()->localPosition().y < -0.01f) return nullptr;
        return k;
    }
    // Throws the waiting knife and lands it in the board at once, as a hit on the wood does.
    bool Land() {
        if (!h().StepUntil([&] { return Waiting() != nullptr; }, 3) || !circle()) return false;
        Knife* k = Waiting();
        mode().ThrowKnife();
        circle()->OnKnifeHit(k);
        return true;
    }
    // Lands every knife of the current board and waits for the next board (or screen).
    bool ClearBoard() {
        CircleChallenge* c = circle();
        if (!c) return false;
        const int id = c->GetInstanceID();
        while (circle() && circle()->GetInstanceID() == id && !circle()->releasing())
            if (!Land()) return false;
        return h().StepUntil(
            [&] { return (circle() && circle()->GetInstanceID() != id) || Type() == MenuType::ChallengeComplete; }, 8);
    }
};
