// The target board and the knife counter in the running wave scene: the rotation programme,
// the knife cap, the look by stage, rim placement, apples, the break and the counter column.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/art/GameplayArt.h"
#include "core/GameManager.h"
#include "gameplay/board/AppleMain.h"
#include "gameplay/board/Circle.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/Random.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/PolygonRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/WaveFixture.h"

namespace {

// Builds one rotation step: z degrees of turn, relative to where the board stands, spread evenly
// over time seconds. Advancing the clock is a different call, h().Step.
RotationVariation Step(float time, float z) { return {time, z, Circle::CurveFromName("Linear")}; }

float Z(const Circle* c) { return c->transform()->localRotationZ(); }

// Tests open the scene with Open and then swap in their own board with Replace. The function given
// to Replace changes the board's fields before its SetUp runs, so what it writes is input to SetUp
// and what is read from the returned board is the result.
class WaveBoardTest : public WaveFixture {};

// A fresh board begins at index 1, so the first entry is played last in the first round: 1, 2, 0,
// and again from 1.
TEST_F(WaveBoardTest, RotationProgrammeStartsAtItsSecondStepAndWraps) {
    Open();
    std::vector<int> order;
    Circle* c = Replace([](Circle& b) { b.RandomRotation = {Step(0.25f, 10), Step(0.25f, 20), Step(0.25f, 40)}; });
    // No valid index is -1, so the index of the very first frame is recorded too.
    int last = -1;
    // The frame limit turns a programme that is stuck on one step into a failed comparison instead
    // of an endless test.
    for (int frame = 0; frame < 100 && order.size() < 6; ++frame) {
        if (c->_currentRotationIndex != last) order.push_back(last = c->_currentRotationIndex);
        h().StepFrames(1);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2, 0})) << ::testing::PrintToString(order);

    // One step repeats; no step leaves the board still.
    Circle* single = Replace([](Circle& b) { b.RandomRotation = {Step(0.5f, 90)}; });
    h().Step(1.3);
    EXPECT_EQ(single->_currentRotationIndex, 0);
    // 1.3 s at 180 degrees a second is 234, read as a running total and not folded back at 180.
    // The tolerance of 4 degrees is about 0.02 s of turning.
    EXPECT_NEAR(Z(single), 180 * 1.3f, 4);  // 90 degrees every half second
    Circle* still = Replace([](Circle&) {});
    h().Step(1);
    EXPECT_FLOAT_EQ(Z(still), 0);
}

TEST_F(WaveBoardTest, StepsWithoutDurationWaitAFrameEachInsteadOfLooping) {
    Open();
    Circle* c = Replace([](Circle& b) { b.RandomRotation = {Step(0, 30), Step(-1, 30)}; });
    // A step with zero or negative time applies its whole turn at once and then gives up the
    // frame: 30, then 60 after one frame, then 120 after two more. Without that wait the programme
    // would go round inside SetUp and never return.
    EXPECT_FLOAT_EQ(Z(c), 30);  // SetUp returned after one jump
    h().StepFrames(1);
    EXPECT_FLOAT_EQ(Z(c), 60);
    h().StepFrames(2);
    EXPECT_FLOAT_EQ(Z(c), 120);
}

// The remote extra is added to the board's count, the sum is limited to 16 minus the knives
// already stuck, and the result is raised to at least 1. The lower bound comes last: with 16 stuck
// the limit is 0, and a board asking for no knife could never be finished.
TEST_F(WaveBoardTest, KnivesToThrowAreCappedAtSixteenInAllAndNeverBelowOne) {
    struct Case {
        int total, addKnife, preStuck, expected;
    };
    const Case cases[] = {
        {12, 0, 5, 11},  // 5 + 11 = 16
        {5, 3, 0, 8},    // the remote extra knives
        {20, 0, 0, 16},
        {4, 0, 16, 1},   // a full layout still asks for one knife
        {0, 0, 0, 1},    // a missing count
        {5, -9, 0, 1},
    };
    Open();
    for (const Case& k : cases) {
        // Set before Replace, because the new board adds it to its count during SetUp.
        gm().rcScriptable->addKnife = k.addKnife;
        Circle* c = Replace([&](Circle& b) {
            b.totalKnife = k.total;
            // Steps of 22.5 degrees spread 16 knives over the full circle without two sharing an
            // angle.
            for (int i = 0; i < k.preStuck; ++i) b.RandomLevels[0].KnifeAngles.push_back(i * 22.5f);
        });
        EXPECT_EQ(c->totalKnife, k.expected) << k.total << " + " << k.addKnife << " with " << k.preStuck;
        EXPECT_EQ(c->_defaultKnife, k.preStuck);
        EXPECT_EQ(static_cast<int>(c->_allKnifes.size()), k.preStuck);
        // The counter shows the limited number, not the requested one, so its icons match the
        // knives the player really gets.
        EXPECT_EQ(static_cast<int>(KnifeCounter::Instance()->icons().size()), k.expected);
    }
}

TEST_F(WaveBoardTest, OrdinaryBoardsTakeTheWoodByStageAndBossBoardsKeepTheirOwn) {
    Open();
    const auto wood = engine::SpriteRegistry::Get("wave/board_wood");
    const auto blue = engine::SpriteRegistry::Get("wave/board_wood_blue");
    // The wood changes after every fifth stage among those listed. Stages 5 and 10 are left out;
    // stage 5 serves for the boss below.
    const std::pair<int, std::shared_ptr<engine::Sprite>> stages[] = {{1, wood}, {4, wood}, {6, blue}, {9, blue}, {11, wood}};
    for (const auto& [stage, look] : stages) {
        // The stage has to be set first, since the board picks its wood while it is being set up.
        GameManager::set_Stage(stage);
        Circle* c = Replace([](Circle&) {});
        EXPECT_EQ(c->spriteRenderer()->sprite(), look) << "stage " << stage;
        EXPECT_EQ(wave().boardMat->mainTexture, look) << "the break effect shows the board";
    }
    GameManager::set_Stage(5);
    // The sprite is in place before SetUp runs, so the check shows that SetUp leaves a boss's look
    // alone.
    Circle* boss = Replace([](Circle& b) {
        b.isBoss = true;
        b.spriteRenderer()->set_sprite("wave/boss_cheese");
    });
    EXPECT_EQ(boss->spriteRenderer()->sprite()->name, "wave/boss_cheese");
}

// Looks at direct children only. An apple that has been cut leaves the board's transform and is no
// longer counted.
int ApplesOn(const Circle* c) {
    int n = 0;
    for (const engine::Transform* child : c->transform()->children())
        if (child->gameObject()->CompareTag("Apple")) ++n;
    return n;
}

TEST_F(WaveBoardTest, LevelRecordsAlwaysPlaceTheirApplesAndEditorLayoutsSometimes) {
    Open();
    CircleLevel level;
    level.totalKnifeCount = 6;
    level.apples = {0, 180};
    int fromTable = 0, fromEditor = 0;
    for (int i = 0; i < 40; ++i) {
        // SetUpNewData takes a level record, whose two apples must appear in all 40 rounds.
        fromTable += ApplesOn(Replace([&](Circle& b) { b.SetUpNewData(level); })) == 2;
        // The fields are the chance of apples, the apple angles and the knife angles. A chance of
        // 0.5 gives about 20 hits in 40 rounds; the limits of 8 and 32 lie nearly four standard
        // deviations away, so bad luck hardly ever fails the test.
        fromEditor += ApplesOn(Replace([](Circle& b) { b.RandomLevels = {{0.5f, {90}, {}}}; })) == 1;
    }
    EXPECT_EQ(fromTable, 40);
    EXPECT_GT(fromEditor, 8);
    EXPECT_LT(fromEditor, 32);
}

// Angles run clockwise from the right: the place is (r + gap) * (cos, -sin), so 90 degrees gives y
// = -(r + gap). The rotation is offset - angle, for example 90 - 270 = -180.
TEST_F(WaveBoardTest, RimPlacementPutsNinetyAtTheBottomAndTwoSeventyAtTheTop) {
    Open();
    Circle* c = Replace([](Circle&) {});
    // A child of the board, so its local position can be compared with the radius directly.
    engine::GameObject* probe = engine::GameObject::Create("Probe", c->transform());
    const float r = c->circleCollider()->radius();
    struct Case {
        float angle, gap, offset;
        float x, y, rotation;
    };
    const Case cases[] = {
        {90, 0.12f, 90, 0, -(r + 0.12f), 0},
        {270, 0.12f, 90, 0, r + 0.12f, -180},
        {90, 0.28f, -90, 0, -(r + 0.28f), -180},
        {270, 0.28f, -90, 0, r + 0.28f, -360},
        {0, 0, 90, r, 0, 90},
    };
    for (const Case& k : cases) {
        Circle::SetPosInCircle(c->transform(), probe->transform(), k.angle, k.gap, k.offset);
        const engine::Vector3 p = probe->transform()->localPosition();
        EXPECT_NEAR(p.x, k.x, 1e-4f) << k.angle;
        EXPECT_NEAR(p.y, k.y, 1e-4f) << k.angle;
        // Compared as plain numbers: -90 - 270 must give -360, and an equivalent 0 would fail.
        EXPECT_FLOAT_EQ(probe->transform()->localRotationZ(), k.rotation) << k.angle;
    }
}

TEST_F(WaveBoardTest, PlacedKnivesPointAtTheCentreAndDoNotCountAsThrown) {
    Open();
    Circle* c = Replace([](Circle& b) { b.RandomLevels[0].KnifeAngles = {90, 270}; });
    ASSERT_EQ(c->_allKnifes.size(), 2u);
    // _allKnifes holds every knife in the wood, while _hitKnife is for thrown ones. Layout knives
    // counted there would bring the board closer to breaking before the first throw.
    EXPECT_TRUE(c->_hitKnife.empty());
    for (const auto& k : c->_allKnifes) {
        EXPECT_TRUE(k->isFire && k->isHitted);
        EXPECT_FLOAT_EQ(k->transform()->localScale().x, Circle::kKnifeScale);
        // The tip (up in the knife's own frame) faces the board's centre.
        const engine::Vector3 up = k->transform()->up();
        const engine::Vector3 toCentre = c->transform()->position() - k->transform()->position();
        // For a unit up vector the dot product is the distance times the cosine of the angle, so
        // this allows roughly 8 degrees off the centre.
        EXPECT_GT(up.x * toCentre.x + up.y * toCentre.y, 0.99f * std::hypot(toCentre.x, toCentre.y));
    }
}

TEST_F(WaveBoardTest, TheLastKnifeAfterALossDoesNotBreakTheBoard) {
    Open();
    // One knife in all, so this hit would normally complete the board.
    Circle* c = Replace([](Circle& b) { b.totalKnife = 1; });
    ASSERT_TRUE(WaitForKnife());
    Knife* k = wave()._currentKnife.get();
    // Set before the hit is reported, since the order of the two events is what the test is about.
    gm().isGameOver = true;  // the clash of the same moment came first
    c->OnKnifeHit(k);
    EXPECT_FALSE(c->releasing());
    // Leaves time for a break and a stage change to show up if one had been started by mistake.
    h().Step(2);
    EXPECT_EQ(GameManager::Stage(), 1);
    EXPECT_TRUE(c->spriteRenderer()->enabled());
    EXPECT_FALSE(wave().boardAnimation->activeSelf());
}

TEST_F(WaveBoardTest, AFullBoardBreaksIntoItsPiecesAndTheNextStageComes) {
    Open();
    Circle* c = Replace([](Circle& b) {
        b.totalKnife = 2;
        b.RandomLevels = {{1, {300}, {30}}};
    });
    // The board is destroyed during the test. The Ref turns false then, while the raw pointer c
    // must not be used any more.
    engine::Ref<Circle> first(c);
    ASSERT_TRUE(ThrowAndLand());
    c->transform()->set_localRotationZ(90);  // a still board: turn the stuck knife away
    ASSERT_TRUE(ThrowAndLand());
    EXPECT_TRUE(c->releasing());
    h().StepFrames(3);
    EXPECT_TRUE(wave().boardAnimation->activeSelf());
    EXPECT_FALSE(c->spriteRenderer()->enabled());
    EXPECT_FALSE(c->circleCollider()->enabled());
    for (const engine::Transform* child : c->transform()->children()) {
        // Children without a rigid body are passed over; those that have one must have been set
        // free to fall.
        auto* body = child->GetComponent<engine::Rigidbody2D>();
        if (body) EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic) << child->gameObject()->name();
    }
    // One point for each of the two throws; the knife that came with the layout earns nothing.
    EXPECT_EQ(GameManager::Score(), 2);
    ASSERT_TRUE(h().StepUntil([&] { return GameManager::Stage() == 2; }, 2));
    EXPECT_FALSE(first);
    // The stage number changes before the next board exists, so the board needs a wait of its own.
    ASSERT_TRUE(h().StepUntil([&] { return board() != nullptr; }, 1));
    EXPECT_FALSE(wave().boardAnimation->activeSelf());
    EXPECT_EQ(wave().lblStage->text(), "Level 2");
}

TEST_F(WaveBoardTest, AKnifeThroughARimAppleCutsItForOneApple) {
    Open();
    const int before = GameManager::Apple();
    // 90 degrees is the bottom of the rim, where the thrown knife arrives.
    Circle* c = Replace([](Circle& b) { b.RandomLevels = {{1, {90}, {}}}; });
    ASSERT_EQ(ApplesOn(c), 1);
    h().Step(0.4);  // the apple grows in
    AppleMain* apple = engine::FindObjectOfType<AppleMain>();
    engine::Ref<AppleMain> ref(apple);
    ASSERT_TRUE(ThrowAndLand());
    h().StepFrames(2);
    EXPECT_EQ(GameManager::Apple(), before + 1);
    // Checked before apple is read, because the raw pointer is valid only while the object lives.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(apple->isCut());
    // Off the board, the apple no longer turns with it and is not affected when the board goes.
    EXPECT_EQ(apple->transform()->parent(), nullptr);
    // The cut apple removes itself within about three seconds, and its removal must not pay out
    // again.
    h().Step(3.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameManager::Apple(), before + 1);
}

TEST_F(WaveBoardTest, CounterColumnGrowsToItsHeightAndMarksThrownKnives) {
    Open();
    KnifeCounter* counter = KnifeCounter::Instance();
    ASSERT_NE(counter, nullptr);
    auto* panel = counter->transform()->parent()->gameObject()->rectTransform();
    // The first board of the scene has already set the counter up once.
    Replace([](Circle& b) { b.totalKnife = 7; });
    // 70.9 for each knife plus a fixed 140: 7 * 70.9 + 140 = 636.3, the height the panel reaches
    // below.
    EXPECT_NEAR(counter->height(), 7 * 70.9f + 140, 1e-3f);
    EXPECT_FLOAT_EQ(counter->speed(), KnifeCounter::kSpeed);
    h().Step(1);
    EXPECT_NEAR(panel->sizeDelta().y, 636.3f, 1e-3f);
    // Three of seven thrown: the label shows the 4 that are left, and icons 0 to 2 are marked.
    counter->SetHitKnife(3);
    EXPECT_EQ(counter->knifeCountTxt->text(), "4");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(counter->IsUsed(i), i < 3) << i;

    // Sixteen icons: one more than the pool starts with.
    Replace([](Circle& b) { b.totalKnife = 16; });
    EXPECT_EQ(counter->icons().size(), 16u);
    // A new board while the column still grows: one animation, ending at the new height.
    h().StepFrames(5);
    // The panel is still on its way to 16 * 70.9 + 140 = 1274.4. If that animation kept running
    // next to the new one, the column could settle at the wrong height instead of 281.8.
    Replace([](Circle& b) { b.totalKnife = 2; });
    h().Step(1.5);
    EXPECT_NEAR(panel->sizeDelta().y, 2 * 70.9f + 140, 1e-3f);
    EXPECT_EQ(counter->knifeCountTxt->text(), "2");
}

TEST_F(WaveBoardTest, TheFirstCounterOfASceneGrowsAtDoubleSpeed) {
    Open();
    // The speed of the first set-up is gone once later boards set the counter again, so it is read
    // from the log.
    EXPECT_EQ(LogCount("[KnifeCounter] Size speed 2000"), 1);
}

}  // namespace

namespace {

// How deep a stuck knife's blade lies inside the wood, as a share of the knife's length: the
// tip's distance inside the board's drawn rim.
float SinkShare(const Knife* knife, const Circle* circle) {
    const engine::Transform* k = knife->transform();
    const float scale = k->lossyScale().y;
    const engine::Vector3 up = k->up();
    const engine::Vector3 pivot = k->position();
    // The pivot is not at the tip. The tip share of the length lies ahead of it, along the knife's
    // up direction.
    const float tipAbovePivot = content::kWaveKnifeLength * content::kWaveKnifeTipShare * scale;
    const engine::Vector3 tip{pivot.x + up.x * tipAbovePivot, pivot.y + up.y * tipAbovePivot, 0};
    const engine::Vector3 c = circle->transform()->position();
    // Measured to the drawn edge of the wood, not to the collider, because the test is about what
    // the player sees.
    const float rim = content::kWaveBoardRadius * circle->transform()->lossyScale().x;
    const float inside = rim - std::hypot(tip.x - c.x, tip.y - c.y);
    // Positive when the tip is inside the rim. Dividing by the scaled length makes the result
    // independent of the size at which the knife is drawn.
    return inside / (content::kWaveKnifeLength * scale);
}

// Knives placed with the board and knives thrown into it both sink about a fifth of their
// length into the wood, so none looks balanced on the edge.
TEST_F(WaveBoardTest, StuckKnivesSinkAFifthOfTheirLengthIntoTheWood) {
    Open();
    Circle* circle = Replace([](Circle& b) {
        // Three knives to throw, so the single throw below does not break the board before it is
        // measured.
        b.totalKnife = 3;
        // A step of zero degrees over 5 s keeps the board still. The placed knife stays at 30
        // degrees, clear of the throw that lands at the bottom.
        b.RandomRotation = {{5, 0, Circle::CurveFromName("Linear")}};
        b.RandomLevels = {{1, {}, {30}}};
    });
    h().StepFrames(2);
    ASSERT_TRUE(ThrowAndLand());
    h().Step(0.5);
    // One knife from the layout and one thrown, so both ways of sticking are measured against the
    // same limits.
    ASSERT_EQ(circle->_allKnifes.size(), 2u);
    for (const auto& knife : circle->_allKnifes) {
        ASSERT_TRUE(knife);
        const float share = SinkShare(knife.get(), circle);
        EXPECT_GT(share, 0.16f);
        EXPECT_LT(share, 0.26f);
    }
}

// At every size the game draws (the 9:16 window at any scale, and wider or taller
// screenshots), the board and a knife stuck at its top stay below the stage label.
class BoardLayoutTest : public WaveFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BoardLayoutTest, TheBoardSitsClearOfTheLabelsAboveIt) {
    // Rendering is turned on and the window size comes from the parameter, since both the camera
    // and the label layout depend on it.
    harness::Config config;
    config.render = true;
    config.width = GetParam().first;
    config.height = GetParam().second;
    Open({}, config);
    Circle* circle = Replace([](Circle& b) {
        b.RandomRotation = {{5, 0, Circle::CurveFromName("Linear")}};
        // 270 degrees is the top of the rim, which puts the knife's handle as close to the label
        // as it can get.
        b.RandomLevels = {{1, {}, {270}}};
    });
    h().StepFrames(2);
    ASSERT_EQ(circle->_allKnifes.size(), 1u);
    const engine::Transform* k = circle->_allKnifes[0]->transform();
    // The part of the knife behind the pivot: the length without its tip share. At the top the
    // knife points down, so this end is its highest point.
    const float behindPivot = content::kWaveKnifeLength * (1 - content::kWaveKnifeTipShare) * k->lossyScale().y;
    const engine::Vector3 handleEnd = k->position() - k->up() * behindPivot;
    const float boardTop = circle->transform()->position().y + content::kWaveBoardRadius * circle->transform()->lossyScale().y;
    // Whichever reaches higher counts, the wood or the handle.
    const engine::Vector3 top{0, std::max(boardTop, handleEnd.y), 0};
    const float topOnScreen = engine::Camera::main()->WorldToScreenPoint(top).y;
    const engine::Rect label = engine::RectTransformUtility::ScreenRect(wave().lblStage->rectTransform());
    // Screen y grows upwards and label.y is the lower edge of the label, so the label must begin
    // above the highest point of board and knife.
    EXPECT_GT(label.y, topOnScreen);
}

// Three sizes share the 9:16 shape at different scales; 540x1200 is taller and 800x960 is wider.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{360, 640},
                                           std::pair{540, 1200}, std::pair{800, 960}),
                         [](const auto& info) {
                             // Gives readable test names such as 540x960. The names must be unique
                             // and free of punctuation, which is why the sizes are joined with a
                             // letter.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
