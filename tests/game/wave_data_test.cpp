// The board-level table, the wave and boss assets, and the easing curves by name.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/scenes/WaveScene.h"
#include "core/GameConstants.h"
#include "core/GameManager.h"
#include "gameplay/data/BossScriptable.h"
#include "gameplay/board/Circle.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/data/WaveScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "tests/support/GameFixture.h"

namespace {

// Feeds level tables as inline JSON to the parser, the validator and the loader, checks the
// shipped table, wave and boss assets, and looks at the easing curves a rotation can name. SetUp
// registers the art and the wave content before each test, because the asset tests resolve
// templates and sprites by name. The parsing tests tell where a level came from by its knife
// count, while the asset tests build real boards from the templates. The last test closes the path
// from a level record to the fields a board plays from.
class WaveDataTest : public GameFixture {
protected:
    void SetUp() override {
        content::RegisterBaseArt();
        content::RegisterWaveContent();
    }
};

// Gives each difficulty one level whose count is 100 plus the list's index, so the count alone
// shows which list a level came from: 101 can only be the medium one.
CircleData Fallback() {
    CircleData d;
    for (int i = 0; i < CircleData::kDifficultyCount; ++i) {
        CircleLevel level;
        level.totalKnifeCount = 100 + i;
        d.List(i).push_back(level);
    }
    return d;
}

TEST_F(WaveDataTest, RecordsThatDoNotReadAreDroppedAndEmptyListsTakeTheBuiltInOnes) {
    const CircleData fallback = Fallback();
    // Of the seven easy records only the first and the sixth survive. One wrong value, such as a
    // text time or a text among the knife angles, costs the whole record and not just that field.
    const auto table = CircleData::Parse(R"({
        "easy": [
            {"totalKnifeCount": 6, "rotations": [{"time": 2, "z": -90, "curve": "EaseIn"}], "knives": [0, 90.5], "apples": [180]},
            {"totalKnifeCount": "six"},
            {"totalKnifeCount": 5, "rotations": [{"time": "fast", "z": 10}]},
            {"totalKnifeCount": 5, "knives": [10, "up"]},
            {"totalKnifeCount": -2},
            {"rotations": [{"time": 1, "z": 45}], "other": true},
            7
        ],
        "medium": [{"totalKnifeCount": "x"}],
        "veryHard": {"not": "a list"}
    })",
                                         &fallback);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->easy.size(), 2u);
    const CircleLevel& first = table->easy[0];
    EXPECT_EQ(first.totalKnifeCount, 6);
    ASSERT_EQ(first.rotations.size(), 1u);
    EXPECT_FLOAT_EQ(first.rotations[0].time, 2);
    EXPECT_EQ(first.rotations[0].z, -90);
    EXPECT_EQ(first.rotations[0].curve, "EaseIn");
    EXPECT_EQ(first.knives, (std::vector<float>{0, 90.5f}));
    EXPECT_EQ(table->easy[1].totalKnifeCount, 0);  // a missing count reads as 0 (the board asks for 1)
    // The log names a record by its place in the input, counted from 0 before any drop: "six" is
    // level 1 and the bare 7 is level 6.
    EXPECT_TRUE(engine::Log::Contains("Level 1 of \"easy\" dropped"));
    EXPECT_TRUE(engine::Log::Contains("Level 6 of \"easy\" dropped"));
    // Empty after the drops, missing, or not a list: the built-in list.
    EXPECT_EQ(table->medium.at(0).totalKnifeCount, 101);
    EXPECT_EQ(table->hard.at(0).totalKnifeCount, 102);
    EXPECT_EQ(table->veryHard.at(0).totalKnifeCount, 103);

    // The top level has to be an object. A well-formed array is refused just like text that is not
    // JSON.
    EXPECT_FALSE(CircleData::Parse("[1, 2]"));
    EXPECT_FALSE(CircleData::Parse("{not json"));
}

// Validate is stricter than Parse: a single bad record or an empty list fails the whole text,
// where Parse drops the record or takes the built-in list. Difficulties that are left out are
// accepted, as the first case shows.
TEST_F(WaveDataTest, OnlyAWholeTableValidates) {
    EXPECT_TRUE(CircleData::Validate(R"({"easy": [{"totalKnifeCount": 5}]})"));
    EXPECT_FALSE(CircleData::Validate(R"({"easy": [{"totalKnifeCount": 5}, {"knives": "x"}]})"));
    EXPECT_FALSE(CircleData::Validate(R"({"easy": []})"));
    EXPECT_FALSE(CircleData::Validate("null"));
}

TEST_F(WaveDataTest, TheShippedTableGetsHarderListByList) {
    const auto text = engine::Resources::LoadText(kCircleLevelsResource);
    ASSERT_TRUE(text);
    EXPECT_TRUE(CircleData::Validate(*text));
    const auto table = CircleData::BuiltIn();
    // The comparisons below are strict, so lastStuck starts at -1 to let the easiest list average
    // no stuck knives at all. The other two start at 0 and must be positive from the first list
    // on.
    double lastKnives = 0, lastStuck = -1, lastSpeed = 0;
    for (int d = 0; d < CircleData::kDifficultyCount; ++d) {
        const auto& levels = table->List(d);
        ASSERT_GE(levels.size(), 5u) << d;
        double knives = 0, stuck = 0, speed = 0;
        for (const CircleLevel& l : levels) {
            knives += l.totalKnifeCount;
            stuck += static_cast<double>(l.knives.size());
            // Without a rotation the turn and the time would both stay 0, and 0 / 0 would spoil
            // the list's average speed.
            ASSERT_FALSE(l.rotations.empty());
            double turn = 0, time = 0;
            for (const CircleRotation& r : l.rotations) {
                EXPECT_GT(r.time, 0);
                // The absolute value keeps a change of direction from cancelling out: -90 in one
                // second and +90 in the next count as 90 degrees a second, not 0.
                turn += std::abs(r.z);
                time += r.time;
            }
            // Each level adds its own mean speed, so a long programme weighs no more in the list's
            // average than a short one.
            speed += turn / time;
        }
        knives /= levels.size();
        stuck /= levels.size();
        speed /= levels.size();
        EXPECT_GT(knives, lastKnives) << d;
        EXPECT_GT(stuck, lastStuck) << d;
        EXPECT_GT(speed, lastSpeed) << d;
        lastKnives = knives;
        lastStuck = stuck;
        lastSpeed = speed;
    }
}

// The loader stores its result in the game manager and reports refusal by its return value. A
// table that names only the easy list is enough, since the others are filled in.
TEST_F(WaveDataTest, TheLoaderKeepsTheParsedTableAndRefusesText) {
    EXPECT_TRUE(CircleData::LoadIntoGameManager(R"({"easy": [{"totalKnifeCount": 9}]})"));
    const auto& table = GameManager::Instance()->circleData;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->easy.at(0).totalKnifeCount, 9);
    EXPECT_FALSE(table->veryHard.empty());  // from the built-in table
    EXPECT_FALSE(CircleData::LoadIntoGameManager("garbage"));
}

TEST_F(WaveDataTest, WaveAndBossAssetsNameRealBoardTemplates) {
    const auto waves = WaveScriptable::Instance();
    ASSERT_TRUE(waves);
    ASSERT_EQ(waves->waves.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The order in the asset matters: the entry at position i must carry the type whose enum
        // value is i.
        EXPECT_EQ(static_cast<int>(waves->waves[i].type), i);
        EXPECT_FALSE(waves->waves[i].circles.empty());
        for (const auto& prefab : waves->waves[i].circles) EXPECT_TRUE(prefab) << i;
    }
    const auto bosses = BossScriptable::Instance();
    ASSERT_TRUE(bosses);
    ASSERT_EQ(bosses->bosses.size(), 3u);
    std::set<std::string> looks;
    for (const Bosses& entry : bosses->bosses) {
        ASSERT_FALSE(entry.circles.empty());
        for (const Boss& boss : entry.circles) {
            EXPECT_FALSE(boss.bossId.empty());
            EXPECT_FALSE(boss.Bossname.empty());
            // The isBoss flag and the sprite sit on components, so a board has to be instantiated
            // to read them.
            engine::GameObject* board = engine::Instantiate(boss.BossPrefab);
            ASSERT_NE(board, nullptr) << boss.bossId;
            EXPECT_TRUE(board->GetComponent<Circle>()->isBoss);
            // A set keeps equal names once, so two bosses sharing a sprite would leave fewer than
            // the six looks expected below.
            looks.insert(board->GetComponent<engine::SpriteRenderer>()->sprite()->name);
            engine::DestroyImmediate(board);
        }
    }
    EXPECT_EQ(looks.size(), 6u);  // one look per boss
}

TEST_F(WaveDataTest, AssetsWithUnknownTemplatesOrAnotherShapeGiveWhatTheyCan) {
    // An unknown template is dropped from its entry, so two names leave one board, while the entry
    // with the unknown type 9 stays in the list without boards.
    const auto waves = WaveScriptable::FromJson(R"({"waves": [{"type": 1, "circles": ["Wave_Easy_1", "Nope"]}, {"type": 9}]})");
    ASSERT_TRUE(waves);
    ASSERT_EQ(waves->waves.size(), 2u);  // a bad entry keeps its place
    EXPECT_EQ(waves->waves[0].type, CircleType::Medium);
    EXPECT_EQ(waves->waves[0].circles.size(), 1u);
    EXPECT_TRUE(waves->waves[1].circles.empty());
    // Each loader looks for its own top-level key and refuses the other's asset.
    EXPECT_FALSE(WaveScriptable::FromJson(R"({"bosses": []})"));
    EXPECT_FALSE(BossScriptable::FromJson(R"({"waves": []})"));
    // The first boss has a number for its id and lacks a name and a prefab, so it is dropped and
    // "b" moves up to index 0. Bosses inside an entry do not keep their places as wave entries do.
    const auto bosses = BossScriptable::FromJson(
        R"({"bosses": [{"type": 0, "circles": [{"bossId": 5}, {"bossId": "b", "Bossname": "B", "BossPrefab": "Boss_Tire"}]}]})");
    ASSERT_TRUE(bosses);
    ASSERT_EQ(bosses->bosses.at(0).circles.size(), 1u);
    EXPECT_EQ(bosses->bosses[0].circles[0].bossId, "b");
}

TEST_F(WaveDataTest, CurvesByName) {
    const auto easeIn = Circle::CurveFromName("EaseIn").keys();
    ASSERT_EQ(easeIn.size(), 2u);
    // The curve leaves its first key with slope 2 and reaches the last one flat.
    EXPECT_FLOAT_EQ(easeIn[0].outTangent, 2);
    EXPECT_FLOAT_EQ(easeIn[0].inTangent, 0);
    EXPECT_FLOAT_EQ(easeIn[1].inTangent, 0);
    const auto easeOut = Circle::CurveFromName("EaseOut").keys();
    // Here the 2 is the slope coming into the first key and the slope leaving it is 0, the reverse
    // of the curve above.
    EXPECT_FLOAT_EQ(easeOut[0].inTangent, 2);
    EXPECT_FLOAT_EQ(easeOut[0].outTangent, 0);
    EXPECT_FLOAT_EQ(Circle::CurveFromName("Linear").Evaluate(0.25f), 0.25f);
    // Names are matched by case: "easein" gets a curve that starts slowly, below the straight line
    // at 0.1, meets it at the midpoint and ends at 1.
    for (const char* other : {"Smooth", "", "easein"}) {
        const auto curve = Circle::CurveFromName(other);
        EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f) << other;
        EXPECT_LT(curve.Evaluate(0.1f), 0.1f) << other;
        EXPECT_FLOAT_EQ(curve.Evaluate(1), 1) << other;
    }
}

TEST_F(WaveDataTest, ALevelRecordBecomesTheBoardsProgrammeAndItsOneSureLayout) {
    CircleLevel level;
    level.totalKnifeCount = 9;
    // The second curve name is unknown on purpose: the rotation must still reach the board with
    // its time and angle.
    level.rotations = {{2, -360, "Linear"}, {1, 90, "Whatever"}};
    level.knives = {0, 180};
    level.apples = {90};
    engine::GameObject* go = engine::Instantiate(engine::Prefab::Get("DefaultCircle"));
    Circle* c = go->GetComponent<Circle>();
    c->SetUpNewData(level);
    EXPECT_EQ(c->totalKnife, 9);
    ASSERT_EQ(c->RandomRotation.size(), 2u);
    EXPECT_FLOAT_EQ(c->RandomRotation[0].z, -360);
    EXPECT_FLOAT_EQ(c->RandomRotation[1].time, 1);
    // One layout with a possibility of 1 leaves nothing to chance, so the board gets just the
    // angles of the record.
    ASSERT_EQ(c->RandomLevels.size(), 1u);
    EXPECT_FLOAT_EQ(c->RandomLevels[0].applePosibility, 1);
    EXPECT_EQ(c->RandomLevels[0].KnifeAngles, level.knives);
    EXPECT_EQ(c->RandomLevels[0].AppleAngles, level.apples);
}

}  // namespace
