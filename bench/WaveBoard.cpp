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

std::unique_ptr<harness::Harness> SixteenKnifeBoard(bool render) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "torvane_wave_bench");
    harness::Config config;
    config.render = render;
    auto h = std::make_unique<harness::Harness>(config);
    GameManager::Instance()->gameMode = GameMode::Normal;
    engine::SceneManager::LoadScene(2);
    h->StepFrames(3);
    GamePlayManager* wave = GamePlayManager::Instance();
    if (Circle* old = wave->currentCircle.get()) engine::DestroyImmediate(old->gameObject());
    engine::GameObject* go = engine::Instantiate(engine::Prefab::Get("DefaultCircle"));
    Circle* circle = go->GetComponent<Circle>();
    circle->RandomRotation = {{2, -360, Circle::CurveFromName("Linear")}};
    LevelVariation layout{0, {}, {}};
    for (int i = 0; i < 16; ++i) layout.KnifeAngles.push_back(i * 22.5f);
    circle->RandomLevels = {layout};
    go->transform()->SetParent(wave->circleSpawnPoint.get(), false);
    go->transform()->set_localScale({GamePlayManager::kBoardScale, GamePlayManager::kBoardScale, 1});
    wave->currentCircle = engine::Ref<Circle>(circle);
    circle->SetUp();
    h->Step(1);
    return h;
}

