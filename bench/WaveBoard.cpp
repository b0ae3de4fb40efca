/*
 * Prepares wave scenes that are ready to be measured. Both builders start from WaveScene, which
 * loads the scene in normal mode, and then drive the running GamePlayManager into the wanted
 * state, stepping game time so that it settles before the harness is returned.
 */
#include "bench/WaveBoard.h"

#include <filesystem>

#include "core/GameManager.h"
#include "gameplay/board/Circle.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace {

// The game mode is set before the load, and the frames after it let the load happen, so callers
// can then use GamePlayManager::Instance.
std::unique_ptr<harness::Harness> WaveScene(bool render) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "torvane_wave_bench");
    harness::Config config;
    config.render = render;
    auto h = std::make_unique<harness::Harness>(config);
    GameManager::Instance()->gameMode = GameMode::Normal;
    engine::SceneManager::LoadScene(2);
    h->StepFrames(3);
    return h;
}

}  // namespace

std::unique_ptr<harness::Harness> BossStage(bool render, bool atCutIn) {
    auto h = WaveScene(render);
    GamePlayManager* wave = GamePlayManager::Instance();
    GameManager::set_Stage(3);
    wave->NextLevel();  // the boss is chosen
    h->Step(0.5);
    wave->NextLevel();  // the cut-in starts
    // One second stops inside the cut-in, four seconds go past it.
    h->Step(atCutIn ? 1.0 : 4.0);
    return h;
}

std::unique_ptr<harness::Harness> SixteenKnifeBoard(bool render) {
    auto h = WaveScene(render);
    GamePlayManager* wave = GamePlayManager::Instance();
    // The scene's own board is removed at once, so it is gone before its replacement is built.
    if (Circle* old = wave->currentCircle.get()) engine::DestroyImmediate(old->gameObject());
    engine::GameObject* go = engine::Instantiate(engine::Prefab::Get("DefaultCircle"));
    Circle* circle = go->GetComponent<Circle>();
    circle->RandomRotation = {{2, -360, Circle::CurveFromName("Linear")}};
    LevelVariation layout{0, {}, {}};
    // Sixteen steps of 22.5 degrees fill the circle: the last knife sits at 337.5, so none falls
    // on the first at 0.
    for (int i = 0; i < 16; ++i) layout.KnifeAngles.push_back(i * 22.5f);
    circle->RandomLevels = {layout};
    go->transform()->SetParent(wave->circleSpawnPoint.get(), false);
    go->transform()->set_localScale({GamePlayManager::kBoardScale, GamePlayManager::kBoardScale, 1});
    wave->currentCircle = engine::Ref<Circle>(circle);
    // SetUp comes after the rotation, the layout and the parent are in place. With a single entry
    // in RandomLevels, the layout cannot vary between runs.
    circle->SetUp();
    h->Step(1);
    return h;
}

