/*
 * Fills the challenge-complete screen each time it is enabled, grants the knives the win has
 * earned and reports the win to analytics and the daily tasks. Granting happens at once and
 * collects the knives in a shared list; a delayed chain of dialogs then walks through that list.
 * The chain holds the list and no reference to this screen, so it can outlive it.
 */
#include "gameplay/challenge/BossDefeatChallengeMenu.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/ChallengeNames.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "home/DailyTaskMenu.h"
#include "home/ShopMenu.h"

namespace {

using Granted = std::vector<std::pair<std::string, KnifeItem>>;

// Shows the granted knives one dialog after another.
void PresentKnives(std::shared_ptr<const Granted> knives, size_t index) {
    // The chain ends here, past the last knife or when the popup layer is gone. An empty list
    // would end it as well.
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups || index >= knives->size()) return;
    popups->OpenMenu(MenuType::KnifeUnlock, [knives, index](Menu* menu) {
        auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu);
        if (!dialog) return;
        const auto& [category, item] = (*knives)[index];
        // The dialog's answer is ignored: whatever the player chose, the next knife follows. The
        // shared pointer in each callback keeps the list alive between dialogs.
        dialog->UpdateData(category, item, [knives, index](bool) {
            // The next dialog opens once this one has left the stack.
            if (MenuControllerDdl* layer = MenuControllerDdl::Instance())
                Delay::Create(layer).WaitFrames(1, [knives, index] { PresentKnives(knives, index + 1); });
        });
    });
}

}  // namespace

void BossDefeatChallengeMenu::Start() {
    engine::Ref<BossDefeatChallengeMenu> self(this);
    OnButtonPressed(nextBtn.get(), [self] {
        if (self) self->NextBtn();
    });
    OnButtonPressed(menuBtn.get(), [self] {
        if (self) self->MenuBtn();
    });
}

void BossDefeatChallengeMenu::OnEnable() {
    // The screen can be shown again in the same scene, so a Menu press from an earlier showing
    // must not block the buttons.
    leaving_ = false;
    const int n = gameplay::Manager() ? gameplay::Manager()->selectedChallenge : 0;
    if (const auto word = challenge_names::NameWord(n); word && challengeName) challengeName->SetWordID(*word);
    // The stored level has already moved on to the next one, so with 5 stored the screen names
    // level 4 as completed.
    if (challengeTxt)
        challengeTxt->SetWordID(WordIDs::ChallengeWithNumID, {std::to_string(GameManager::CurrentChallenge() - 1)});
    CheckKnifeUnlock();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->ChallengeEvent(CurrentChallenge(), false);
    // One win counts towards three tasks: this particular challenge, completing a challenge and
    // defeating a challenge boss.
    DailyTaskMenu::Update(CurrentId());
    DailyTaskMenu::Update(TaskIds::CompleteChallenge);
    DailyTaskMenu::Update(TaskIds::DefeatChallengeBoss);
}

// Falls back to challenge 1 when there is no manager, as CurrentId does, so that analytics and
// tasks agree.
AnalyticsEvent BossDefeatChallengeMenu::CurrentChallenge() const {
    const GameManager* manager = gameplay::Manager();
    return challenge_names::Event(manager ? manager->selectedChallenge : 1);
}

TaskIds BossDefeatChallengeMenu::CurrentId() const {
    const GameManager* manager = gameplay::Manager();
    return challenge_names::Task(manager ? manager->selectedChallenge : 1);
}

// Two sources can grant knives: the boss's stored defeat count and the completed challenge level.
// Without a shop neither is asked.
void BossDefeatChallengeMenu::CheckKnifeUnlock() {
    ShopMenu* shop = ShopMenu::Instance();
    if (!shop) return;
    auto granted = std::make_shared<Granted>();
    const ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance();
    if (mode && !mode->currentBoss.bossId.empty()) {
        const std::string& bossId = mode->currentBoss.bossId;
        shop->UnlockDefeatBossKnife(bossId, GameData::GetInt(bossId, 0),
                                    [granted](const std::string& category, const KnifeItem& item) {
                                        granted->emplace_back(category, item);
                                    });
    }
    const std::string key = ChallengeGamePlayManager::LevelKey(ChallengeGamePlayManager::SelectedChallenge());
    // Uses the completed level, one below the stored one, just as the title does.
    if (auto knife = shop->GrantChallengeKnife(key, GameManager::CurrentChallenge() - 1))
        granted->emplace_back(shop->CategoryId(KnifeDataScriptable::kChallengeCategory), *knife);
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // Without a popup layer only the dialogs are skipped; the knives above are already granted.
    if (granted->empty() || !popups) return;
    // Hosted on the popup layer, so leaving this screen early cannot drop the dialog.
    Delay::Create(popups).Wait(kKnifeDialogDelay, [granted] { PresentKnives(granted, 0); });
}

// Only MenuBtn sets leaving_, so Next is ignored once the way home has begun.
void BossDefeatChallengeMenu::NextBtn() {
    if (leaving_) return;
    if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->NextChallenge();
}

void BossDefeatChallengeMenu::MenuBtn() {
    if (leaving_) return;
    // Set before the load starts, so a second press cannot request the home scene again.
    leaving_ = true;
    LevelLoader::LoadLevel(GameScene::Home);
}
