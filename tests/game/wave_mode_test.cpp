// The wave mode's run: which board each stage gets, praise for runs of hits, the clash that
// ends a run, reviving, switching the waiting knife, and the restart interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FakeAdNetwork.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcRecords.h"
#include "core/localization/TextPro.h"
#include "core/ui/TextAnimation.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/WaveFixture.h"

namespace {

// Drives the wave manager through whole runs and single rules: the choice of board, praise, clash
// and revive, the supply of knives, power-ups and the restart ad. Tests open the wave scene, often
// with a callback that sets switches on the game manager, then swap in a prepared board or call
// the manager directly and step the clock. The board helpers spawn a board for a given wave and
// stage and identify it by name, or by its layout when it was filled from a level record. Wave,
// stage, score and the game-over flag are shared through the game manager and the stored data, so
// tests set them before they spawn.
class WaveModeTest : public WaveFixture {
protected:
    // The board the rules give the stage, by its name; the previous one is removed first.
    std::string BoardFor(int waveNumber, int stage) {
        // Wave and stage have to be in place before SpawnCircle, which chooses the board by them.
        GameData::set_Wave(waveNumber);
        GameManager::set_Stage(stage);
        // Destroyed at once, so that board() cannot still find the old board when the name is read
        // after the spawn.
        if (Circle* old = board()) engine::DestroyImmediate(old->gameObject());
        wave().SpawnCircle();
        return board() ? board()->gameObject()->name() : "";
    }
    // The names drawn in n tries, cut at the first '_' after the difficulty prefix.
    std::set<std::string> Prefixes(int waveNumber, int stage, int n) {
        std::set<std::string> out;
        for (int i = 0; i < n; ++i) {
            const std::string name = BoardFor(waveNumber, stage);
            // "Easy_Wave_Easy_1" gives "Easy". A name without an underscore goes in whole, because
            // substr up to npos takes everything.
            out.insert(name.substr(0, name.find('_')));
        }
        return out;
    }
    // Rotations are compared by number only and the angles exactly. A board filled from a record
    // has a single layout, so any other number of layouts rules the match out.
    bool SameLevel(const Circle& c, const CircleLevel& level) {
        return c.RandomRotation.size() == level.rotations.size() && c.RandomLevels.size() == 1 &&
               c.RandomLevels[0].KnifeAngles == level.knives && c.RandomLevels[0].AppleAngles == level.apples;
    }
    // Boards filled from records are all named "DefaultCircle", so the list a level came from has
    // to be found by its content.
    bool FromList(const Circle& c, int difficulty) {
        const auto& levels = CircleData::BuiltIn()->List(difficulty);
        return std::any_of(levels.begin(), levels.end(), [&](const CircleLevel& l) { return SameLevel(c, l); });
    }
    // A still board with a knife placed at the bottom, where the next throw lands.
    Circle* ClashBoard() {
        return Replace([](Circle& b) {
            b.totalKnife = 5;
            // Writes into the first layout, so the board being changed must already have one.
            b.RandomLevels[0].KnifeAngles = {90};
        });
    }
    TextPro* praise() { return wave().textAnimation->textObject->GetComponent<TextPro>(); }
    bool praiseShown() { return wave().textAnimation->textObject->gameObject()->activeSelf(); }
};

TEST_F(WaveModeTest, EasyStartTakesTheFourBoardsOfEachOfTheFirstThreeWavesInOrder) {
    Open([](GameManager& g) { g.rcScriptable->easyStartingWave = true; });
    // Twelve boards in all, each fixed by its wave and stage: wave 2 at stage 3 gives "Easy_2_3".
    for (int w = 1; w <= 3; ++w)
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(BoardFor(w, s), "Easy_" + std::to_string(w) + "_" + std::to_string(s));
    EXPECT_EQ(BoardFor(4, 1), "Classic_01");  // wave 4 falls through to the older lists
}

TEST_F(WaveModeTest, RemoteDifficultyTableChoosesTheLevelListAndTheLabel) {
    Open([](GameManager& g) {
        auto table = std::make_shared<RcWaveDifficulty>();
        table->newWave = true;
        // Maps wave 4 to difficulty 3, the very hard list.
        table->WaveDifficulty = {{4, 3}};
        g.waveDifficulty = table;
    });
    // Repeated so that a board drawn from a wrong list has ten chances to show up.
    for (int i = 0; i < 10; ++i) {
        GameData::set_Wave(4);
        // StartGame spawns a board itself, so the one from the last round has to go first.
        if (Circle* old = board()) engine::DestroyImmediate(old->gameObject());
        wave().StartGame();
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(board()->gameObject()->name(), "DefaultCircle");
        EXPECT_TRUE(FromList(*board(), 3));
        EXPECT_EQ(wave().difficulty, "VeryHard");
        EXPECT_EQ(GamePlayManager::LastDifficulty(), "VeryHard");
    }
    // Wave 5 has no entry in the table, and its board comes from list 1, the medium one.
    GameData::set_Wave(5);
    if (Circle* old = board()) engine::DestroyImmediate(old->gameObject());
    wave().StartGame();
    EXPECT_TRUE(FromList(*board(), 1));
    EXPECT_EQ(wave().difficulty, "Medium");  // kept from the run start
}

TEST_F(WaveModeTest, StartWaveThresholdsCapTheWaveListByStage) {
    Open([](GameManager& g) {
        g.newWave.newWave = true;
        g.newWave.DifficultyStartFrom.Set("medium", 6);
        g.newWave.DifficultyStartFrom.Set("hard", 9);
        g.newWave.DifficultyStartFrom.Set("veryHard", 12);
    });
    // Two limits apply together. Wave 10 has passed the thresholds 6 and 9 but not 12, so it may
    // go up to hard; the stage then allows only easy at stage 1, up to medium at stage 2 and up to
    // hard at stage 3. Stage 4 adds nothing until the wave passes 12, as wave 13 does.
    EXPECT_EQ(Prefixes(10, 1, 20), (std::set<std::string>{"Easy"}));
    EXPECT_EQ(Prefixes(10, 2, 30), (std::set<std::string>{"Easy", "Medium"}));
    EXPECT_EQ(Prefixes(10, 3, 40), (std::set<std::string>{"Easy", "Medium", "Hard"}));
    EXPECT_EQ(Prefixes(10, 4, 40), (std::set<std::string>{"Easy", "Medium", "Hard"}));
    // The sets must match exactly, so every expected prefix has to be drawn at least once, and
    // more prefixes need more tries. With equal odds, 60 draws would miss a given one of four
    // about 3 times in 100 million.
    EXPECT_EQ(Prefixes(13, 4, 60), (std::set<std::string>{"Easy", "Medium", "Hard", "VeryHard"}));
    EXPECT_EQ(Prefixes(3, 4, 20), (std::set<std::string>{"Easy"}));
    EXPECT_GT(LogCount("Circle Name - Easy_Wave_Easy_"), 0);
    EXPECT_GT(LogCount("Max wave Difficulty - 3"), 0);

    // A record without a threshold treats it as never reached.
    gm().newWave.DifficultyStartFrom.Remove("veryHard");
    // Wave 40 is far past every threshold that is left, yet no very hard board comes.
    EXPECT_EQ(Prefixes(40, 4, 40), (std::set<std::string>{"Easy", "Medium", "Hard"}));
    EXPECT_GT(LogCount("has no \"veryHard\" threshold"), 0);
}

TEST_F(WaveModeTest, OlderListsByStageNumber) {
    Open([](GameManager& g) { g.rcScriptable->easyStartingWave = false; });
    EXPECT_EQ(BoardFor(1, 1), "Classic_01");
    EXPECT_EQ(BoardFor(1, 4), "Classic_04");
    // Boss stages use up no board of this list, so the position is the stage less the bosses
    // beaten: stage 7 after one boss is 7 - 1 = 6, and stage 12 after two is 10.
    wave().currentBossDefeated = 1;
    EXPECT_EQ(BoardFor(2, 7), "Classic_06");
    wave().currentBossDefeated = 2;
    EXPECT_EQ(BoardFor(3, 12), "Classic_10");
    std::set<std::string> late;
    for (int i = 0; i < 60; ++i) late.insert(BoardFor(5, 21));
    // The set is sorted and the numbers in the names have two digits, so its first and last
    // entries are the ends of the range drawn from.
    EXPECT_EQ(*late.begin(), "Classic_12");  // positions 11 ..
    EXPECT_EQ(*late.rbegin(), "Classic_19");  // .. up to length - 2
}

TEST_F(WaveModeTest, FiveHitsInARowAreGoodAndAWholeBoardIsPerfect) {
    Open();
    // Eight knives keep the fifth hit from also finishing the board, which would earn the other
    // praise.
    Replace([](Circle& b) { b.totalKnife = 8; });
    for (int i = 0; i < 5; ++i) wave().OnKnifeHit();
    EXPECT_TRUE(praiseShown());
    EXPECT_EQ(praise()->wordID, WordIDs::GoodID);
    // Long enough for the praise to hide again, so the next check sees only what later hits bring.
    h().Step(3);
    EXPECT_FALSE(praiseShown());
    // Hits six and seven stay without praise; the eighth completes the board.
    wave().OnKnifeHit();
    wave().OnKnifeHit();
    EXPECT_FALSE(praiseShown());
    wave().OnKnifeHit();
    EXPECT_TRUE(praiseShown());
    EXPECT_EQ(praise()->wordID, WordIDs::PerfectID);
    // Finishing a board also ends the row of hits, so the next board counts from 0.
    EXPECT_EQ(wave()._continueHitKnife, 0);

    h().Step(3);
    // With five knives the fifth hit meets both rules at once, and the praise for the whole board
    // wins.
    Replace([](Circle& b) { b.totalKnife = 5; });
    for (int i = 0; i < 5; ++i) wave().OnKnifeHit();
    EXPECT_EQ(praise()->wordID, WordIDs::PerfectID);
}

TEST_F(WaveModeTest, AClashEndsTheRunOnceAndOffersTheReviveHalfASecondLater) {
    Open();
    ClashBoard();
    ASSERT_TRUE(ThrowAndLand());
    ASSERT_TRUE(gm().isGameOver);
    EXPECT_EQ(LogCount("Game  Over from Knife"), 1);
    // The checks at 0.4 s and 0.6 s lie on either side of the half-second delay.
    h().Step(0.4);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    h().Step(0.2);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Revive);

    // Another contact of a flying knife finds the run lost and does nothing.
    Knife* other = engine::Instantiate<Knife>(engine::Prefab::Get("Knife"));
    // The knife is marked as flying and the contact is built by hand, so the handler runs without
    // any physics step.
    other->isFire = true;
    engine::Collision2D contact;
    contact.gameObject = board()->_allKnifes[0]->gameObject();
    other->OnCollisionEnter2D(contact);
    EXPECT_FALSE(other->isHitted);
    EXPECT_EQ(LogCount("Game  Over from Knife"), 1);

    // No knife is supplied while the run is lost.
    h().Step(1.5);
    // The clashed knife was the first one spawned; the count staying at 1 shows that no other
    // followed it.
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 0);
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);
}

TEST_F(WaveModeTest, TheNewReviveScreenIsOfferedWhenItsSwitchIsOn) {
    Open([](GameManager& g) { g.rcScriptable->newReviveScreen = true; });
    // Called directly, the menu is open on return; the half-second delay belongs to the path from
    // the clash.
    wave().GameOver();
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Revive2);
    MenuController::Instance()->CloseMenu(true);
    // The switch is read when the screen is asked for, so changing it in the middle of a run takes
    // effect.
    gm().rcScriptable->waveFailedScreen = true;
    wave().ShowKnifeUnlockAndGameOver();
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::GameOver2);
}

TEST_F(WaveModeTest, AReviveGivesTheClashedKnifeBackAndSpawnsOneKnife) {
    Open();
    ClashBoard();
    ASSERT_TRUE(ThrowAndLand());
    // Waits past the half-second delay, so the revive is already on offer when Revive is called.
    h().Step(0.6);
    ASSERT_TRUE(gm().isGameOver);
    wave().Revive();
    EXPECT_FALSE(gm().isGameOver);
    // The knife that clashed is taken off the count, from 1 back to 0, so the counter shows all
    // five knives again and the board can still be finished.
    EXPECT_EQ(wave().TotalSpawnKnife(), 0);
    EXPECT_EQ(KnifeCounter::Instance()->knifeCountTxt->text(), "5");
    wave().Revive();  // a second payment changes nothing
    EXPECT_EQ(wave().TotalSpawnKnife(), 0);
    ASSERT_TRUE(WaitForKnife());
    // A second more would bring out an extra knife if the two Revive calls had each started a
    // supply.
    h().Step(1);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 1);
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);
    EXPECT_EQ(LogCount("Revive ignored"), 1);
}

TEST_F(WaveModeTest, SwitchingReplacesOnlyAWaitingKnife) {
    Open();
    Replace([](Circle& b) { b.totalKnife = 5; });
    ASSERT_TRUE(WaitForKnife());
    // A Ref turns null when its object is destroyed, which a raw pointer could not show. This is
    // how the test knows that the old knife is gone.
    engine::Ref<Knife> first(wave()._currentKnife.get());
    wave().SwitchKnife();
    ASSERT_TRUE(WaitForKnife());
    EXPECT_FALSE(first);
    // The replacement takes over the old knife's number, so switching costs the player no knife.
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 1);

    engine::Ref<Knife> flying(wave()._currentKnife.get());
    // Thrown first, so the switch finds no waiting knife: the one in flight survives and the count
    // does not move.
    wave().ThrowKnife();
    wave().SwitchKnife();
    EXPECT_TRUE(flying);
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);
}

TEST_F(WaveModeTest, AThrowDuringTheMoveInStopsTheMoveIn) {
    Open();
    Replace([](Circle& b) { b.totalKnife = 5; });
    // Stops as soon as the knife exists, which is before it has reached its place.
    ASSERT_TRUE(h().StepUntil([this] { return wave()._currentKnife.get() != nullptr; }, 2));
    h().StepFrames(2);
    Knife* k = wave()._currentKnife.get();
    ASSERT_LT(k->transform()->localPosition().y, -0.1f);  // still moving in
    engine::Ref<Knife> thrown(k);
    wave().ThrowKnife();
    // A tween left running would go on setting the position of the knife while it flies.
    EXPECT_FALSE(engine::Tweens().IsTweening(k->transform()));
    // The Ref is tested first because the knife could be destroyed while the frames are stepped.
    ASSERT_TRUE(h().StepUntil([&] { return thrown && thrown->isHitted; }, 2));
    EXPECT_EQ(board()->_hitKnife.size(), 1u);
}

TEST_F(WaveModeTest, TheRestartInterstitialComesEveryThirdRestart) {
    FakeAdNetwork* network = nullptr;
    Open([&network](GameManager& g) {
        // An ad is due at every third restart. Opening with the count at 2 shows none; the step to
        // 3 before the reload makes it due, and showing it sets the count back to 0.
        g.showAdOnRestart = {true, 3};
        g.gameRestartCount = 2;
        AdsManager* ads = FakeAdNetwork::Layer();
        // Changed before SetAdData and before the network is installed, so that the ads are set up
        // with a start level of 0 and wave 1 is not too early for one.
        ads->adsRcDataScriptable->interstitialConfig.interstitialStartFromLvl = 0;
        ads->SetAdData();
        network = FakeAdNetwork::Install(AdNetwork::AdMob, ads);
    });
    const auto shownCount = [&] { return network->Count("ShowInterstitialAd(Interstitial)"); };
    network->interstitialReady = {AdTypeEnum::Interstitial, AdTypeEnum::BackFillInterstitial};
    const int shown = shownCount();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(gm().gameRestartCount, 2);
    ++gm().gameRestartCount;
    engine::SceneManager::ReloadActive();
    h().StepFrames(3);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(network->Called("LoadRewardedAd(Rewarded)"));  // every run start preloads a rewarded ad
    EXPECT_EQ(gm().gameRestartCount, 0);

    // A refused revive's interstitial was just due: none on top of it.
    gm().gameRestartCount = 5;
    // A count of 5 is past the limit of 3, so only this flag holds the ad back. It works for one
    // start: the flag is cleared while the count is kept.
    gm().isShowNoThanksAd = true;
    engine::SceneManager::ReloadActive();
    h().StepFrames(3);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_EQ(gm().gameRestartCount, 5);
    EXPECT_FALSE(gm().isShowNoThanksAd);
}

TEST_F(WaveModeTest, StageMarksFollowTheStageAndTheBossStageShowsOnlyItsMark) {
    Open();
    auto sprite = [this](int i) { return wave().stageIcons[static_cast<size_t>(i)]->sprite()->name; };
    // Each wave has five stages, so stage 8 is the third of the second wave: three marks done, the
    // fourth and the boss still to come.
    GameManager::set_Stage(8);
    EXPECT_EQ(wave().lblStage->text(), "Level 8");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(wave().stageIcons[static_cast<size_t>(i)]->gameObject()->activeSelf());
        EXPECT_EQ(sprite(i), i < 3 ? "hud/stage_done" : "hud/stage_todo") << i;
    }
    EXPECT_EQ(sprite(4), "hud/boss_todo");
    // Stage 10 is the fifth of its wave and so a boss stage.
    GameManager::set_Stage(10);
    EXPECT_EQ(wave().lblStage->text(), "Level 8");  // the boss stage keeps the label
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(wave().stageIcons[static_cast<size_t>(i)]->gameObject()->activeSelf());
    EXPECT_EQ(sprite(4), "hud/boss_now");
}

TEST_F(WaveModeTest, TheTestWaveCommandWorksOnlyInTestMode) {
    Open();
    const int apples = GameManager::Apple();
    // Without test mode the command leaves the wave at 1.
    wave().AddWave();
    EXPECT_EQ(GameData::Wave(), 1);
    FakeAdNetwork::Layer()->testMode = true;
    GameData::set_Wave(4);
    wave().AddWave();
    EXPECT_EQ(GameData::Wave(), 5);
    EXPECT_EQ(GameManager::Apple(), apples + 1000);
    EXPECT_TRUE(GameData::ChallengeDot());
}

TEST_F(WaveModeTest, PowerUpKnivesOnTheBoard) {
    Open();
    // A ghost sticks, turns the board's knives solid again and stays a trigger itself.
    Circle* c = Replace([](Circle& b) { b.RandomLevels[0].KnifeAngles = {90}; });
    ASSERT_TRUE(WaitForKnife());
    Knife* ghost = wave()._currentKnife.get();
    ghost->SetGhostKnife();
    // As triggers the board's knives no longer stop a thrown one, so the ghost passes the knife
    // placed where it lands instead of ending the run.
    c->SetKnifeTriggerMode(true);
    // Set by hand because the knife was made a ghost directly. The landing has to clear it again.
    gm().activePowerUp = PowerUpType::Ghost;
    ASSERT_TRUE(ThrowAndLand());
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(gm().activePowerUp, PowerUpType::None);
    EXPECT_FALSE(c->_allKnifes[0]->_boxCollider[0]->isTrigger());
    EXPECT_TRUE(ghost->_boxCollider[0]->isTrigger());

    // A destroyer clears the knife it flies through, counts as a hit and fades out.
    c = Replace([](Circle& b) { b.RandomLevels[0].KnifeAngles = {90}; });
    // Both knives are held by Ref, since the test has to see them destroyed after they fade.
    engine::Ref<Knife> placed(c->_allKnifes[0].get());
    ASSERT_TRUE(WaitForKnife());
    engine::Ref<Knife> destroyer(wave()._currentKnife.get());
    destroyer->SetDestroyerKnife();
    c->SetKnifeTriggerMode(true);
    const int score = GameManager::Score();
    ASSERT_TRUE(ThrowAndLand());
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(c->_hitKnife.size(), 1u);
    EXPECT_EQ(GameManager::Score(), score + 1);
    // Leaves time for both fades to end; only then are the objects gone and the board bare.
    h().Step(0.6);
    EXPECT_FALSE(placed);
    EXPECT_FALSE(destroyer);
    EXPECT_FALSE(c->IsAnyKnifeInChild());

    // Invisible: the board's knives let knives through and blink for 3.2 s.
    c = Replace([](Circle& b) { b.RandomLevels[0].KnifeAngles = {0, 180}; });
    c->InvisibleKnife();
    EXPECT_TRUE(gm().isInvisibleKnifeIsRunning);
    EXPECT_TRUE(c->_allKnifes[0]->_boxCollider[1]->isTrigger());
    // 3.0 s and then 3.3 s in all lie on either side of the 3.2 s the effect lasts.
    h().Step(3.0);
    EXPECT_TRUE(gm().isInvisibleKnifeIsRunning);
    h().Step(0.3);
    EXPECT_FALSE(gm().isInvisibleKnifeIsRunning);
    EXPECT_FALSE(c->_allKnifes[0]->_boxCollider[1]->isTrigger());
    // The blinking changes the alpha, so the end of the effect has to bring it back to full.
    EXPECT_FLOAT_EQ(c->_allKnifes[0]->_spriteRenderer->color().a, 1);
}

TEST_F(WaveModeTest, PlayOnTheHomeScreenStartsAWaveRun) {
    Boot();
    ASSERT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 15));
    h().Step(1);
    ASSERT_TRUE(h().Tap("Canvas/MainMenu/PlayBtn"));
    // Waits for the manager as well as the scene number, because the checks below use it.
    ASSERT_TRUE(h().StepUntil([this] { return h().activeScene() == 2 && GamePlayManager::Instance(); }, 3));
    h().StepFrames(3);
    EXPECT_EQ(gm().gameMode, GameMode::Normal);
    // The mark that a run was asked for is used up by the run's start.
    EXPECT_FALSE(gm().isPlay);
    EXPECT_EQ(GameManager::Stage(), 1);
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(WaitForKnife());
    EXPECT_EQ(wave().lblStage->text(), "Level 1");
    // The run start reports the equipped knife.
    const auto& events = engine::services::Analytics::Instance().Events();
    auto knife = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "SelectedKnife"; });
    ASSERT_NE(knife, events.end());
    const auto* parameter = knife->Find("SelectedKnife");
    ASSERT_NE(parameter, nullptr);
    // The parameter holds a variant, and std::get throws if the knife was reported as anything but
    // text.
    EXPECT_EQ(std::get<std::string>(parameter->GetValue()), GameManager::SelectedKnife());
}

TEST_F(WaveModeTest, OfflineAtTheStartOfARunTheNoInternetDialogIsAsked) {
    harness::Config offline;
    offline.offline = true;
    Open([](GameManager& g) { g.isPlay = true; }, offline);
    EXPECT_FALSE(gm().isPlay);
    const MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // Two outcomes count as asking: the dialog is open, or the log tells that the menu was
    // requested but is not registered in this scene. The pointer is checked because there may be
    // no popup controller.
    EXPECT_TRUE(LogCount("Menu NoInternet that has not been registered") == 1 ||
                (popups && popups->Type() == MenuType::NoInternet));
    EXPECT_NE(board(), nullptr);  // the run itself goes on
}

}  // namespace
