// Every board template of the wave mode: the blank board the level table fills, the boards
// of the easy start, of the wave asset and of the older lists, and one board per boss.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/GameplayArt.h"
#include "content/prefabs/WavePrefabs.h"
#include "gameplay/board/Circle.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"

namespace content {

namespace {

// One step of a rotation programme. The curve is kept as a name, taken here from string literals,
// and RegisterBoard turns it into a curve with Circle::CurveFromName, so it has to be a name that
// function knows.
struct Step {
    float time;
    float z;
    const char* curve;
};

// One possible dressing of a board: its chance, then the angles in degrees of the apples and of
// the knives already stuck in it. Either list may be empty.
struct Layout {
    float chance;
    std::vector<float> apples;
    std::vector<float> knives;
};

// Plain description of a board. The tables below fill it by position, so a new field in the middle
// would shift their values.
struct BoardSpec {
    std::string name;
    int knives;
    std::vector<Step> steps;
    std::vector<Layout> layouts;
    // Also decides the look: a non-empty id selects the sprite "wave/boss_" plus the id and marks
    // the board as a boss.
    std::string boss;  // boss look id; empty for the wood boards
};

// Rotation programmes, gentlest first. Positive z turns anticlockwise.
const std::vector<Step> kSlowLeft{{4.0f, 360, "Linear"}};
const std::vector<Step> kSlowRight{{4.0f, -360, "Linear"}};
// The two z values cancel out, so the board swings back to where it began.
const std::vector<Step> kSwing{{2.2f, 180, "EaseOut"}, {2.2f, -180, "EaseOut"}};
// A step with z = 0 is a pause between turns.
const std::vector<Step> kPulse{{1.6f, -200, "Smooth"}, {0.5f, 0, "Linear"}};
const std::vector<Step> kSteady{{2.6f, -360, "Linear"}};
// The values add up to 150 + 0 - 270 = -120, so the board rocks but drifts clockwise from one
// round to the next.
const std::vector<Step> kRock{{1.4f, 150, "EaseIn"}, {0.4f, 0, "Linear"}, {1.4f, -270, "Smooth"}};
const std::vector<Step> kBrake{{1.8f, 320, "EaseOut"}, {0.9f, -90, "EaseIn"}, {1.2f, 200, "Smooth"}};
const std::vector<Step> kFast{{1.7f, -360, "Linear"}, {1.2f, 180, "Smooth"}};
const std::vector<Step> kJitter{{0.7f, 160, "EaseIn"}, {0.5f, -220, "Smooth"}, {0.3f, 0, "Linear"}, {1.0f, 360, "EaseOut"}};
// The longest programme, with five steps that change direction, a short stop and no two equal
// durations.
const std::vector<Step> kWild{{0.9f, -300, "EaseIn"}, {0.6f, 240, "Smooth"}, {0.25f, 0, "Linear"}, {1.1f, -420, "Linear"},
                              {0.5f, 120, "EaseOut"}};

std::vector<BoardSpec> EasyStartSpecs() {
    // The order matters: EasyStartBoards picks by position, four boards per wave. A board added in
    // the middle would push the ones after it into the wrong wave, whatever their names say.
    return {
        {"Easy_1_1", 5, kSlowLeft, {{0.5f, {270}, {}}}, ""},
        {"Easy_1_2", 5, kSlowRight, {{0.5f, {90}, {270}}, {0.5f, {0}, {180}}}, ""},
        {"Easy_1_3", 6, kSwing, {{0.6f, {0, 180}, {90}}}, ""},
        {"Easy_1_4", 6, kPulse, {{0.5f, {45}, {135, 315}}}, ""},
        {"Easy_2_1", 6, kSlowRight, {{0.5f, {30}, {210}}}, ""},
        {"Easy_2_2", 6, kSwing, {{0.5f, {120, 300}, {30}}}, ""},
        {"Easy_2_3", 7, kPulse, {{0.6f, {200}, {20, 110}}}, ""},
        {"Easy_2_4", 7, kSteady, {{0.5f, {80, 260}, {170, 350}}}, ""},
        {"Easy_3_1", 7, kSwing, {{0.5f, {0}, {120, 240}}}, ""},
        {"Easy_3_2", 7, kSteady, {{0.5f, {60, 240}, {150, 330}}}, ""},
        {"Easy_3_3", 8, kRock, {{0.6f, {300}, {30, 150}}}, ""},
        {"Easy_3_4", 8, kBrake, {{0.5f, {90, 270}, {0, 120, 240}}}, ""},
    };
}

std::vector<BoardSpec> WaveAssetSpecs() {
    // Four boards per difficulty, from 6 knives up to 13. Rows with two layouts, such as the
    // first, give each a chance of 0.5.
    return {
        {"Wave_Easy_1", 6, kSlowLeft, {{0.5f, {270}, {90}}, {0.5f, {0, 180}, {}}}, ""},
        {"Wave_Easy_2", 6, kSwing, {{0.5f, {45, 225}, {135}}}, ""},
        {"Wave_Easy_3", 7, kPulse, {{0.5f, {300}, {60, 180}}}, ""},
        {"Wave_Easy_4", 7, kSteady, {{0.5f, {10, 190}, {100, 280}}}, ""},
        {"Wave_Medium_1", 8, kRock, {{0.5f, {90}, {0, 120, 240}}}, ""},
        {"Wave_Medium_2", 8, kBrake, {{0.6f, {30, 210}, {120, 300}}}, ""},
        {"Wave_Medium_3", 9, kFast, {{0.5f, {270}, {45, 135, 225}}}, ""},
        {"Wave_Medium_4", 9, kSwing, {{0.5f, {0, 120, 240}, {60, 180, 300}}}, ""},
        {"Wave_Hard_1", 10, kJitter, {{0.5f, {180}, {0, 90, 270}}}, ""},
        {"Wave_Hard_2", 10, kFast, {{0.5f, {60, 300}, {0, 72, 144, 216}}}, ""},
        {"Wave_Hard_3", 11, kBrake, {{0.6f, {135}, {15, 105, 195, 285}}}, ""},
        {"Wave_Hard_4", 11, kJitter, {{0.5f, {20, 200}, {110, 290, 340}}}, ""},
        {"Wave_VeryHard_1", 12, kWild, {{0.5f, {90}, {0, 60, 120, 180, 240}}}, ""},
        {"Wave_VeryHard_2", 12, kJitter, {{0.5f, {45, 225}, {0, 90, 180, 270, 315}}}, ""},
        {"Wave_VeryHard_3", 13, kWild, {{0.6f, {300}, {30, 100, 170, 240}}}, ""},
        {"Wave_VeryHard_4", 13, kFast, {{0.5f, {0, 180}, {40, 80, 220, 260, 330}}}, ""},
    };
}

std::vector<BoardSpec> BossSpecs() {
    // Some bosses have their own steps and others share a programme with the wood boards, so a
    // change to kBrake, kJitter or kWild alters bosses too.
    return {
        {"Boss_Cheese", 8, {{2.0f, 240, "EaseOut"}, {1.0f, -120, "Smooth"}}, {{0.5f, {90}, {0, 180}}}, "cheese"},
        {"Boss_Cookie", 8, {{1.5f, -270, "Linear"}, {0.6f, 0, "Linear"}}, {{0.5f, {0, 180}, {90}}}, "cookie"},
        {"Boss_Orange", 9, kBrake, {{0.5f, {45, 225}, {135, 315}}}, "orange"},
        {"Boss_Donut", 9, {{1.2f, 300, "EaseIn"}, {1.2f, -300, "EaseIn"}}, {{0.5f, {270}, {30, 150}}}, "donut"},
        {"Boss_Shield", 10, kJitter, {{0.5f, {0, 120, 240}, {60, 180, 300}}}, "shield"},
        {"Boss_Tire", 11, kWild, {{0.5f, {90, 270}, {0, 45, 135, 225}}}, "tire"},
    };
}

// The older lists: a steady climb in knives, pre-stuck knives and programme speed.
std::vector<BoardSpec> OlderSpecs() {
    // Pointers to the shared programmes, ordered by difficulty. They stay valid because the
    // programmes live as long as the program does.
    const std::vector<const std::vector<Step>*> programmes{&kSlowLeft, &kSwing, &kPulse, &kSteady, &kRock,
                                                           &kBrake,    &kFast,  &kJitter, &kWild};
    std::vector<BoardSpec> specs;
    // Each board is computed from its index. For i = 11 the name is Classic_12, with 5 + 5 = 10
    // knives, programme 5 (kBrake), two stuck knives at 30 and 210 degrees, and three apples at
    // 270, 20 and 130.
    for (int i = 0; i < 20; ++i) {
        BoardSpec spec;
        // The zero is added up to i = 8, which becomes Classic_09, so the names sort in order.
        spec.name = "Classic_" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        spec.knives = 5 + i / 2;
        // The programme changes every two boards. The cap of 8 is needed for i = 18 and 19, where
        // i / 2 = 9 would run past the nine entries.
        spec.steps = *programmes[static_cast<size_t>(std::min(i / 2, 8))];
        Layout layout{0.5f, {}, {}};
        const int stuck = i / 4;
        // Stuck knives are spread evenly from 30 degrees on, none for the first four boards and
        // four for the last four.
        for (int k = 0; k < stuck; ++k) layout.knives.push_back(std::fmod(30.0f + k * 360.0f / std::max(stuck, 1), 360.0f));
        // One to three apples, 110 degrees apart; fmod brings 270 + 110 = 380 back to 20.
        for (int a = 0; a <= i % 3; ++a) layout.apples.push_back(std::fmod(270.0f + a * 110.0f, 360.0f));
        spec.layouts = {layout};
        specs.push_back(std::move(spec));
    }
    return specs;
}

void RegisterBoard(const BoardSpec& spec) {
    // The factory keeps its own copy of the spec, because the tables are temporaries that end with
    // the loop in RegisterBoardPrefabs.
    engine::Prefab::Register(spec.name, [spec] {
        engine::GameObject* go = engine::GameObject::Create(spec.name);
        go->set_tag(Knife::kWoodTag);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        const bool boss = !spec.boss.empty();
        sprite->set_sprite(boss ? "wave/boss_" + spec.boss : std::string("wave/board_wood"));
        auto* rim = go->AddComponent<engine::CircleCollider2D>();
        // The same radius for wood and boss boards, so a boss differs in picture and programme but
        // not in the size of its rim.
        rim->set_radius(kWaveBoardRadius);
        auto* circle = go->AddComponent<Circle>();
        circle->totalKnife = spec.knives;
        // Steps are added in table order, which is the order of the programme.
        for (const Step& s : spec.steps) circle->RandomRotation.push_back({s.time, s.z, Circle::CurveFromName(s.curve)});
        for (const Layout& l : spec.layouts) circle->RandomLevels.push_back({l.chance, l.apples, l.knives});
        // The particle prefabs are looked up when the factory runs, not when the board is
        // registered, so they need to be there by that time.
        circle->hitParticle = engine::Prefab::Get("HitParticle");
        circle->splashParticle = engine::Prefab::Get("SplashParticle");
        circle->isBoss = boss;
        // The wood sprites are set on boss boards as well, independent of the sprite chosen above.
        circle->woodSprite = engine::SpriteRegistry::Get("wave/board_wood");
        circle->blueWoodSprite = engine::SpriteRegistry::Get("wave/board_wood_blue");
        return go;
    });
}

// Returns up to count names starting at from. The check against the size shortens a range that
// runs over the end and makes one that starts beyond it empty.
std::vector<std::string> Names(const std::vector<BoardSpec>& specs, size_t from, size_t count) {
    std::vector<std::string> out;
    for (size_t i = from; i < from + count && i < specs.size(); ++i) out.push_back(specs[i].name);
    return out;
}

}  // namespace

void RegisterBoardPrefabs() {
    // The blank board has five knives, no rotation steps and a single empty layout with chance 1.
    RegisterBoard({kDefaultBoardTemplate, 5, {}, {{1.0f, {}, {}}}, ""});
    for (const BoardSpec& spec : EasyStartSpecs()) RegisterBoard(spec);
    for (const BoardSpec& spec : WaveAssetSpecs()) RegisterBoard(spec);
    for (const BoardSpec& spec : BossSpecs()) RegisterBoard(spec);
    for (const BoardSpec& spec : OlderSpecs()) RegisterBoard(spec);
}

std::vector<std::string> EasyStartBoards(int wave) {
    // Stopped before the conversion to size_t, where a negative number would become a huge index.
    // Waves count from 1: wave 2 starts at 4 and gives Easy_2_1 to Easy_2_4, while wave 4 starts
    // at 12, past the last entry, and gives an empty list.
    if (wave < 1) return {};
    return Names(EasyStartSpecs(), static_cast<size_t>(wave - 1) * 4, 4);
}
// The first nine boards, Classic_01 to Classic_09. The names come from the same table that
// registers the prefabs, so both stay in step.
std::vector<std::string> OlderStageBoards() { return Names(OlderSpecs(), 0, 9); }
// The 20 repeats the loop count in OlderSpecs; if that grows, this number has to grow too or the
// new boards are left out.
std::vector<std::string> OlderBoards() { return Names(OlderSpecs(), 0, 20); }

}  // namespace content
