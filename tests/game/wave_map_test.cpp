// The wave map: which waves show done, current and to come, where it opens, and the tap on
// the current wave; with a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/scenes/WaveScreens.h"
#include "content/ui/UiKit.h"
#include "core/GameData.h"
#include "gameplay/ui/WaveListItem.h"
#include "gameplay/ui/WaveScrollViewManager.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "tests/game/WaveFixture.h"

namespace {

// Builds the wave map on a canvas of its own over the home scene and reads back what its list
// items show. Map boots the game, stores the wave, builds the map and keeps it in map_, which Item
// and Sprite read, so a test has to call Map first. Item indices count from 0 and waves from 1.
class WaveMapTest : public WaveFixture {
protected:
    WaveScrollViewManager& Map(int wave, bool render = false) {
        harness::Config config;
        config.render = render;
        Boot(config);
        EXPECT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 15));
        // Stored before the map is built, because both the opening position and the marks depend
        // on the current wave.
        GameData::set_Wave(wave);
        engine::GameObject* canvas = content::ui::MakeCanvas("MapCanvas", 3);
        content::ui::Picture(canvas->transform(), "Background", "bg/gradient", {})->rectTransform()->Stretch();
        map_ = content::BuildWaveMap(canvas->transform(), {1080, 1900});
        h().StepFrames(3);
        return *map_;
    }
    // Null when the list does not show that index at the moment. Sprite does not check for this,
    // so it may be asked only about items in view.
    WaveListItem* Item(int index) {
        engine::GameObject* go = map_->list->GetShownItem(index);
        return go ? go->GetComponent<WaveListItem>() : nullptr;
    }
    const std::string& Sprite(int index) { return Item(index)->image->sprite()->name; }

    WaveScrollViewManager* map_ = nullptr;
};

TEST_F(WaveMapTest, AtWaveOneTheFirstItemIsCurrentAndEveryThirdWaveShowsItsBoss) {
    WaveScrollViewManager& map = Map(1);
    EXPECT_EQ(map.list->ShownIndices().front(), 0);
    ASSERT_NE(Item(0), nullptr);
    EXPECT_TRUE(Item(0)->playingKnife->activeSelf());
    EXPECT_TRUE(Item(0)->glint->activeSelf());
    EXPECT_EQ(Sprite(0), "map/board");
    // Indices 2 and 5 are waves 3 and 6, the multiples of three.
    for (int index : {2, 5}) {
        EXPECT_EQ(Sprite(index), "map/board_boss") << index;
        EXPECT_TRUE(Item(index)->bossKnife->activeSelf());
    }
    EXPECT_EQ(Sprite(1), "map/board");
    EXPECT_FALSE(Item(1)->bossKnife->activeSelf());
}

TEST_F(WaveMapTest, AtWaveSixTheMapOpensAtWaveFiveAndTheCurrentBossWaveShowsItsKnife) {
    WaveScrollViewManager& map = Map(6, true);
    // Index 4 is wave 5: the list opens one wave before the current one, so the last finished wave
    // stays in view.
    EXPECT_EQ(map.list->ShownIndices().front(), 4);
    WaveListItem* current = Item(5);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->_waveIndex, 6);
    EXPECT_EQ(Sprite(5), "map/board_boss");
    EXPECT_TRUE(current->bossKnife->activeSelf());
    // On a boss wave the boss knife takes the place of the ordinary playing knife, even when that
    // wave is the current one.
    EXPECT_FALSE(current->playingKnife->activeSelf());
    EXPECT_EQ(Sprite(4), "map/board_done");
    EXPECT_TRUE(Item(4)->complete->activeSelf());
    const auto png = std::filesystem::temp_directory_path() / ("torvane_wave_map_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(h().Screenshot(png.string()));
    EXPECT_TRUE(engine::LoadPng(png.string()));
    std::error_code ignored;
    // Setting the environment variable keeps the picture for a look by eye; otherwise it is
    // removed.
    if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) std::filesystem::remove(png, ignored);

    // Only the current wave starts a run.
    Item(6)->OnTap();
    // Half a second gives a scene load wrongly started by the tap on wave 7 time to show.
    h().Step(0.5);
    EXPECT_EQ(h().activeScene(), 1);
    current->OnTap();
    EXPECT_TRUE(h().StepUntil([this] { return h().activeScene() == 2; }, 2));
}

}  // namespace
