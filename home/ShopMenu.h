#pragma once
// The knife shop: the run-time catalogue service every subsystem calls (ownership, equip,
// the first locked knife for rewards, boss and challenge unlocks) and the shop screen of the
// popup layer. The service side is in ShopMenu.cpp; the screen side (pages, cells, buttons)
// is in ShopMenuScreen.cpp. The component lives on the popup layer, so it serves every
// scene; its service is made ready on first use, even before the component has started.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Menu.h"
#include "home/KnifeDataScriptable.h"
#include "home/KnifeItem.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}
class GameManager;
class PageScrollViewManager;
class TextPro;

class ShopMenu : public Menu {
public:
    using KnifeFound = std::function<void(int index, const std::string& categoryId, const KnifeItem& item)>;
    using KnifeUnlocked = std::function<void(const std::string& categoryId, const KnifeItem& item)>;

    // The first shop created, else none: callers do nothing while no shop lives.
    static ShopMenu* Instance();

    // Editor value: the catalogue (the shipped one when left empty).
    std::shared_ptr<KnifeDataScriptable> data;
    // Owned knives in catalogue order.
    std::vector<KnifeCollection> knifeCollections;
    std::map<std::string, int, std::less<>> _categoryIndex;
    engine::Ref<GameManager> _gameManager;
    // Screen fields; ShopMenuScreen.cpp uses them.
    engine::Ref<engine::Button> preButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<TextPro> categoryTxt;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<PageScrollViewManager> pageScrollViewManager;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Stored keys.
    static constexpr std::string_view kChallengeKnivesId = "Challenge";
    // "Daggers3"; the challenge knives "ChallengeKnife3".
    static std::string OwnedKey(std::string_view categoryId, int index);
    static std::string WatchAdKey(std::string_view categoryId, int index);                       // "Video/2watchAd"
    static std::string RegistryKey(std::string_view categoryId, std::string_view refId, int count);  // "Boss/Boss_Tire/2"

    // Ownership: the default knife (Daggers 0) always, else its key holds 1.
    static bool GetKnifeUnlock(std::string_view categoryId, int index);
    // Stores the owned key; with isUpdateCollection raises ShopEventHandler::OnUpdateCollection.
    static void SetKnifeUnlock(std::string_view categoryId, int index, bool value, bool isUpdateCollection);

    // Equips a catalogue knife and selects its template; an unknown knife is logged and
    // changes nothing.
    void EquipKnife(const std::string& categoryId, const std::string& knifeId);
    // Selects the template of the stored equipped knife; a selection that names no knife of
    // the catalogue falls back to the default knife and rewrites the keys.
    void SetUpSelectedKnife();
    // The first knife not owned, from `category` on through the apple categories (recursive)
    // or in `category` alone. Unlocks nothing.
    void GetFirstLockKnife(int category, const KnifeFound& knife, const std::function<void()>& notExist,
                           bool recursive);
    // Unlocks the boss knife asking for `defeatCount` wins over `bossId`, unless owned.
    void UnlockDefeatBossKnife(const std::string& bossId, int defeatCount, const KnifeUnlocked& callback);
    // Unlocks the challenge knife of stage `currentCh` of `challengeId` ("Challenge2"), unless
    // owned, and presents it in the knife-unlock dialog.
    void UnlockChallengeKnife(const std::string& challengeId, int currentCh);
    // The same unlock without the dialog: the knife granted, else none.
    std::optional<KnifeItem> GrantChallengeKnife(const std::string& challengeId, int currentCh);

    void LoadData();
    void LoadCollection();
    void InitChallengePref();
    void InitDefeatBossPref();

    // Catalogue reads for the screens.
    int CategoryCount();
    std::string CategoryId(int index);
    // Null outside the catalogue.
    const KnifeCategory* Category(int index);
    const KnifeItem* FindKnife(std::string_view categoryId, std::string_view knifeId);
    // The index of a category id; -1 when the catalogue has none.
    int CategoryIndex(std::string_view categoryId);
    // Runs the first-start steps once; every service call does it first.
    void EnsureReady();

    // Screen side: the Shop tab shows the shop; the daily tasks show a category.
    void ShowShop();
    void ShowCategory(int selectedCategory);
    void UpdatePreNextBtn(bool isUpdateData);
    void PreBtnPressed();
    void NextBtnPressed();
    void UpdateCategoryTxt();
    void BackBtn();
    // The watch-ad cells' one pending rewarded request, for the knife named at tap time;
    // false while another is pending.
    bool RequestWatchAd(const std::string& categoryId, int index, int count);
    // The ad network's earned reward for request; stale or closed requests pay nothing.
    void OnWatchAdEarned(int request);
    bool watchAdPending() const { return _pendingAd.has_value(); }

private:
    // Screen side (ShopMenuScreen.cpp): wires the screen's buttons once; refreshes the page
    // state when the shop starts and whenever it is shown.
    void BindScreen();
    void RefreshScreen();

    // Unlocks the knife of `category` registered under (refId, count) when the registry
    // holds that key and the knife is not owned yet; the knife granted, else none.
    std::optional<KnifeItem> GrantRegistryKnife(int category, const std::string& refId, int count);
    void InitRegistry(int category);
    void FallBackToDefaultKnife();

    bool ready_ = false;

    struct PendingAd {
        std::string categoryId;
        int index = 0;
        int count = 0;
        int request = 0;
    };
    std::optional<PendingAd> _pendingAd;
    int _adRequest = 0;
};
