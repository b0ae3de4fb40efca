/*
 * Registers the circular boards of the challenge mode: one per board set and one per boss entry
 * with an id. RegisterBoard builds both kinds, which differ in their records and in the boss flag
 * on the CircleChallenge. Names come from the entry's index plus one, so the two name functions
 * also serve to look a board up by challenge number. The hit and splash effects are fetched by
 * name while a board is built, so those templates must exist by then.
 */
#include "content/prefabs/ChallengePrefabs.h"

#include <string>
#include <vector>

#include "content/art/ChallengeArt.h"
#include "content/art/GameplayArt.h"
#include "gameplay/challenge/ChallengeData.h"
#include "gameplay/challenge/CircleChallenge.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace content {

namespace {

void RegisterBoard(const std::string& name, const std::string& look, const std::vector<Challenge>& records, bool boss) {
    // Captured by value, because the caller passes temporaries that are gone once this call
    // returns.
    engine::Prefab::Register(name, [name, look, records, boss] {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->set_tag(Knife::kWoodTag);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->set_sprite(ChallengeBoardLook(look));
        go->AddComponent<engine::CircleCollider2D>()->set_radius(kWaveBoardRadius);
        auto* circle = go->AddComponent<CircleChallenge>();
        circle->challenges = records;
        circle->hitParticle = engine::Prefab::Get("HitParticle");
        circle->splashParticle = engine::Prefab::Get("SplashParticle");
        circle->isBoss = boss;
        return go;
    });
}

}  // namespace

std::string ChallengeBoardTemplate(int challenge) { return "ChallengeBoard" + std::to_string(challenge); }
std::string ChallengeBossTemplate(int challenge) { return "ChallengeBoss" + std::to_string(challenge); }

void RegisterChallengePrefabs() {
    // The first board stands for the whole set: if it exists, boards and bosses are both skipped.
    if (engine::Prefab::Has(ChallengeBoardTemplate(1))) return;
    const auto& sets = challenge_data::BoardSets();
    for (size_t i = 0; i < sets.size(); ++i)
        RegisterBoard(ChallengeBoardTemplate(static_cast<int>(i) + 1), sets[i].look, sets[i].records, false);
    const auto& bosses = challenge_data::Bosses();
    for (size_t i = 0; i < bosses.size(); ++i) {
        // A skipped entry leaves a gap in the names instead of shifting them: with no id at index
        // 1 there is no ChallengeBoss2, and index 2 is still ChallengeBoss3.
        if (bosses[i].bossId.empty()) continue;
        RegisterBoard(ChallengeBossTemplate(static_cast<int>(i) + 1), bosses[i].look, {bosses[i].board}, true);
    }
}

}  // namespace content
