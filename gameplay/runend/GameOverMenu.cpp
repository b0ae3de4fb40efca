/*
 * Fills the closing screen of a lost run and handles its buttons. OnEnable resets the state for
 * each opening, draws a new gift amount and picks the labels by game mode. The gift is requested
 * through _giftOffer and paid in GiftReward, with _giftOpen letting one payment through per
 * opening. Restart and home share _leaving, so the first tap decides which scene load happens.
 * Remote settings are read when needed and may be missing, in which case the banner and the
 * community link drop out.
 */
#include "gameplay/runend/GameOverMenu.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "home/DailyTaskMenu.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/containers/ItemProbabilityList.h"
#include "core/localization/TextPro.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/ChallengeNames.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/url/UrlOpener.h"
#include "services/share/ShareManager.h"

namespace {

const RcScriptable* Remote() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
}

void SendEvent(AnalyticsEvent e) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->FirebaseAnalyticEvent(e);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

std::string GameOverMenu::ShareText(int wave, int highScore) {
    return "Hey, I've crossed wave " + std::to_string(wave) + " with my best score of " + std::to_string(highScore) +
           ", Play Torvane and let's see who is better\xF0\x9F\x98\x8D\xE2\x9C\x85\n";
}

// Draws in one of two ways. With randomBtn set, each entry is equally likely and the weights are
// ignored; otherwise the weights go into a probability list that makes the draw. With two entries
// weighted 90 and 10, the first way still gives each a half.
std::string GameOverMenu::DrawBanner(const GameOverRcData* data) {
    if (!data || data->bannerProbability.Empty()) return {};
    const auto& weights = data->bannerProbability;
    if (data->randomBtn) {
        // The upper bound is exclusive, so three entries give an index from 0 to 2.
        const int index = engine::Random::Range(0, weights.Count());
        return (weights.begin() + index)->first;
    }
    ItemProbabilityList<std::string> list;
    for (const auto& [key, weight] : weights) list.AddItem(key, weight);
    if (list.Count() == 0) return {};
    return list.GetRandomItem().value_or(std::string());
}

// Needs both a web scheme and the consent of UrlOpener. An empty link already fails the length
// test in StartsWith.
bool GameOverMenu::IsWebLink(const std::string& link) {
    return (StartsWith(link, "https://") || StartsWith(link, "http://")) && engine::services::UrlOpener::IsAllowed(link);
}

void GameOverMenu::Start() {
    engine::Ref<GameOverMenu> self(this);
    OnButtonPressed(gift.get(), [self] {
        if (self) self->GiftBtnPressed();
    });
    OnButtonPressed(restartBtn.get(), [self] {
        if (self) self->RestartGame();
    }, AudioType::Click2);
    OnButtonPressed(homeBtn.get(), [self] {
        if (self) self->BackToHome();
    });
    if (shareBtn) {
        OnButtonPressed(shareBtn.get(), [self] {
            if (self) self->ShareBtn();
        });
    }
    if (discordBtn) {
        OnButtonPressed(discordBtn.get(), [self] {
            if (self) self->DiscordBtn();
        });
    }
}

void GameOverMenu::OnEnable() {
    _gameManager = engine::Ref<GameManager>(GameManager::Instance());
    // The same menu can open again, so a request or latch from the last opening must not carry
    // over.
    _giftOffer.Cancel();
    _giftOpen = true;
    _leaving = false;
    if (gift) gift->gameObject()->SetActive(false);
    UpdateGift();
    ShowBanner();
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(AudioType::LevelFailed, 1);
    switch (Mode()) {
        case GameMode::Challenge:
            UpdateChallengeTxt();
            break;
        case GameMode::FruitHit:
            ShowFruitLevel();
            break;
        // Takes the wave mode, and also None, which Mode returns when there is no GameManager.
        default:
            UpdateTxt();
            if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
                analytics->LevelFailed(GameData::Wave(), GamePlayManager::LastDifficulty());
            break;
    }
    if (discordBtn) {
        const RcScriptable* rc = Remote();
        const bool community = rc && IsWebLink(rc->discordLink);
        discordBtn->gameObject()->SetActive(community);
        // PlaceRoundButtons uses discordBtn directly, so it has to be called inside this check.
        PlaceRoundButtons(community);
    }
}

// Without the community button the home and share buttons close up around the centre.
void GameOverMenu::PlaceRoundButtons(bool communityShown) {
    if (!homeBtn || !shareBtn) return;
    engine::RectTransform* home = homeBtn->gameObject()->rectTransform();
    engine::RectTransform* share = shareBtn->gameObject()->rectTransform();
    engine::RectTransform* community = discordBtn->gameObject()->rectTransform();
    if (!home || !share || !community) return;
    // Captured once, before anything is moved. Reading the positions at each opening would add the
    // shift again to buttons that are already shifted.
    if (!_rowCaptured) {
        _homeX = home->anchoredPosition().x;
        _shareX = share->anchoredPosition().x;
        _communityX = community->anchoredPosition().x;
        _rowCaptured = true;
    }
    // Half the gap between the share and community buttons. With home at -200, share at 0 and
    // community at 200 the shift is 100, which puts the remaining two at -100 and 100, centred
    // where the full row was.
    const float shift = communityShown ? 0 : (_communityX - _shareX) / 2;
    home->set_anchoredPosition({_homeX + shift, home->anchoredPosition().y});
    share->set_anchoredPosition({_shareX + shift, share->anchoredPosition().y});
}

void GameOverMenu::OnDisable() {
    // Shut before the cancel, so a completion arriving from here on finds the gift closed.
    _giftOpen = false;
    _giftOffer.Cancel();
    StopGiftPulse();
}

void GameOverMenu::UpdateGift() {
    // The integer range excludes its upper bound, so the + 1 makes kGiftHigh reachable and the
    // gift runs from 40 to 59.
    _gift = engine::Random::Range(kGiftLow, kGiftHigh + 1);
    if (giftTxt) giftTxt->set_text("+ " + std::to_string(_gift));
    ShowGiftBtn();
    if (!gift) return;
    engine::Transform* t = gift->transform();
    // Stops the endless loop of an earlier opening before the scale is reset; otherwise it would
    // keep writing the scale alongside the new one.
    StopGiftPulse();
    t->set_localScale({1, 1, 1});
    // The tween is keyed by the transform so that StopGiftPulse can find it, and the ref's check
    // reports when the transform is gone.
    engine::Ref<engine::Transform> ref(t);
    engine::DOScale(t, kGiftPulse, kGiftPulseTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(t, [ref] { return static_cast<bool>(ref); });
}

void GameOverMenu::StopGiftPulse() {
    if (gift) engine::Tweens().Kill(gift->transform());
}

void GameOverMenu::ShowGiftBtn() {
    if (gift) gift->gameObject()->SetActive(true);
}

void GameOverMenu::ShowBanner() {
    const RcScriptable* rc = Remote();
    const std::string key = DrawBanner(rc && rc->gameOverRcData ? &*rc->gameOverRcData : nullptr);
    if (!key.empty()) engine::Log::Info("Banner " + key);
}

GameMode GameOverMenu::Mode() const {
    const GameManager* manager = _gameManager.get();
    return manager ? manager->gameMode : GameMode::None;
}

void GameOverMenu::ShowFruitLevel() {
    // RestartGame turns the main background back on before it reloads the level.
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(false);
    if (fruitStageTxt) fruitStageTxt->SetWordID(WordIDs::StageID, {std::to_string(GameData::FruitLevel())});
}

void GameOverMenu::UpdateTxt() {
    if (gameOverScoreLbl) gameOverScoreLbl->set_text(std::to_string(GameManager::Score()));
    if (gameOverStageLbl) gameOverStageLbl->SetWordID(WordIDs::WaveID, {std::to_string(GameData::Wave())});
    // Written on this path alone; a lost challenge or fruit run does not touch it.
    GameData::set_IsFirstTryOnLevel(1);
}

void GameOverMenu::UpdateChallengeTxt() {
    // Without a manager the number falls back to 0. NameWord may have no word for a number, and
    // the name label then keeps its text.
    const int n = _gameManager ? _gameManager->selectedChallenge : 0;
    if (const auto word = challenge_names::NameWord(n); word && challengeName) challengeName->SetWordID(*word);
    if (challengeTxt)
        challengeTxt->SetWordID(WordIDs::ChallengeWithNumID, {std::to_string(ChallengeGamePlayManager::CurrentChallenge())});
}

void GameOverMenu::GiftBtnPressed() {
    // Sent before the connection check, so offline taps are counted too.
    SendEvent(AnalyticsEvent::GiftBtnGameOverClick);
    if (!Utils::CheckInternet(false)) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::NoInternet);
        return;
    }
    engine::Ref<GameOverMenu> self(this);
    _giftOffer.Request(
        [self] {
            if (self && self->_giftOpen) self->GiftReward();
        },
        {}, AdTypeEnum::Rewarded, true);
}

void GameOverMenu::GiftReward() {
    // One gift per opening, however many completions arrive.
    if (!_giftOpen) return;
    // Shut before the apples are added, so nothing that follows can pay the gift again.
    _giftOpen = false;
    const int apples = GameManager::Apple();
    // Compared by subtraction because the sum itself could overflow. With a gift of 50 and a
    // balance 20 short of INT_MAX, the balance is capped at INT_MAX. The subtraction cannot
    // overflow, since UpdateGift keeps the gift positive and small.
    GameManager::set_Apple(apples > INT_MAX - _gift ? INT_MAX : apples + _gift);
    StopGiftPulse();
    if (gift) gift->gameObject()->SetActive(false);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(_gift);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->LevelRewardedWatched(GameData::Wave(), GamePlayManager::LastDifficulty(), "AddAppleGameOver");
}

void GameOverMenu::ShareBtn() {
    ShareManager* share = ShareManager::Instance();
    if (!share) return;
    // Only a Shared result credits the daily share task.
    share->ShareAppWithScore(ShareText(GameData::Wave(), GameManager::HighScore()),
                             [](ShareResult result, const std::string&) {
                                 // The callback captures nothing of the menu, so it does not
                                 // depend on the menu still being there when the share result
                                 // arrives.
                                 if (result == ShareResult::Shared) DailyTaskMenu::Update(TaskIds::Share);
                             });
}

void GameOverMenu::RestartGame() {
    if (_leaving) return;
    // Stays set until the next OnEnable and blocks BackToHome as well, so a restart followed by a
    // quick tap on home still restarts.
    _leaving = true;
    SendEvent(AnalyticsEvent::RestartBtnClick);
    if (Mode() == GameMode::FruitHit) {
        if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(true);
    }
    if (GameManager* manager = _gameManager.get()) ++manager->gameRestartCount;
    LevelLoader::ReloadLevel();
}

void GameOverMenu::BackToHome() {
    if (_leaving) return;
    _leaving = true;
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::HomeBtnClick, AnalyticParameter::WhichWay, "GameOverPanel");
    // Ends all tweens, not just this screen's, before the scene they animate is replaced.
    engine::Tweens().KillAll();
    LevelLoader::LoadLevel(GameScene::Home);
}

// Reads and checks the link again, because the remote record may have changed since OnEnable
// decided to show the button. A missing record gives an empty link, which the check refuses.
void GameOverMenu::DiscordBtn() {
    const RcScriptable* rc = Remote();
    const std::string link = rc ? rc->discordLink : std::string();
    if (!IsWebLink(link)) {
        engine::Log::Warning("[GameOver] The community link is not a web address; it is not opened.");
        return;
    }
    engine::services::UrlOpener::Instance().Open(link);
}
