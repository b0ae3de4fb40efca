/*
 * Keeps the knife catalogue and the saved state around it: which knives are owned, which one is
 * equipped, and which boss and challenge knives can be granted. EnsureReady loads the catalogue
 * once and puts the saved keys in order, and the catalogue methods call it first, so callers need
 * not wait for Start. Categories are addressed by their position in the catalogue, knives by their
 * position in the category. Unlocks go through SetKnifeUnlock, which can raise OnUpdateCollection;
 * while enabled, this menu answers that notice by rebuilding knifeCollections.
 */
#include "home/ShopMenu.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SceneInstance.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "home/ShopEventHandler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {

constexpr const char* kTag = "[ShopMenu]";

}  // namespace

ShopMenu* ShopMenu::Instance() { return SceneInstance<ShopMenu>::Get(); }

// Registering here rather than in Start lets other code reach the shop through Instance before its
// first start. OnDestroy takes the registration back.
void ShopMenu::Awake() {
    Menu::Awake();
    SceneInstance<ShopMenu>::Register(this);
    if (GameManager* manager = GameManager::Instance()) _gameManager = engine::Ref<GameManager>(manager);
}

// RefreshScreen comes last because it shows the selected category, which EnsureReady sets to that
// of the equipped knife.
void ShopMenu::Start() {
    BindScreen();
    EnsureReady();
    RefreshScreen();
}

void ShopMenu::OnEnable() { ShopEventHandler::OnUpdateCollection.Add(this, &ShopMenu::LoadCollection); }
void ShopMenu::OnDisable() { ShopEventHandler::OnUpdateCollection.Remove(this); }
void ShopMenu::OnDestroy() { SceneInstance<ShopMenu>::Unregister(this); }

void ShopMenu::EnsureReady() {
    if (ready_) return;
    // Set before the work, not after it: LoadCollection, Category and the other helpers below call
    // EnsureReady themselves and would otherwise recurse without end.
    ready_ = true;
    LoadData();
    // Arrows are owned from the start.
    const std::string arrows = CategoryId(KnifeDataScriptable::kArrowCategory);
    // The arrows are stored as owned before LoadCollection runs, so they are in the first
    // collection. Passing false avoids one notice and one rebuild per arrow.
    if (const KnifeCategory* category = Category(KnifeDataScriptable::kArrowCategory))
        for (int i = 0; i < static_cast<int>(category->items.size()); ++i) SetKnifeUnlock(arrows, i, true, false);
    LoadCollection();
    SetUpSelectedKnife();
    InitChallengePref();
    InitDefeatBossPref();
}

// ---- stored keys ----

std::string ShopMenu::OwnedKey(std::string_view categoryId, int index) {
    // "Challenge1".."Challenge4" hold the challenges' levels: the challenge knives keep
    // their ownership apart from them.
    if (categoryId == kChallengeKnivesId) return fmt::format("{}Knife{}", categoryId, index);
    return fmt::format("{}{}", categoryId, index);
}
std::string ShopMenu::WatchAdKey(std::string_view categoryId, int index) {
    return fmt::format("{}/{}watchAd", categoryId, index);
}
std::string ShopMenu::RegistryKey(std::string_view categoryId, std::string_view refId, int count) {
    return fmt::format("{}/{}/{}", categoryId, refId, count);
}

// A key that was never written reads as 0, which means locked. The default knife is answered
// before any lookup, so storing false for it changes nothing.
bool ShopMenu::GetKnifeUnlock(std::string_view categoryId, int index) {
    if (categoryId == KnifeDataScriptable::kDefaultCategory && index == 0) return true;
    return GameData::GetInt(OwnedKey(categoryId, index), 0) == 1;
}

void ShopMenu::SetKnifeUnlock(std::string_view categoryId, int index, bool value, bool isUpdateCollection) {
    GameData::SetInt(OwnedKey(categoryId, index), value ? 1 : 0);
    if (isUpdateCollection) ShopEventHandler::InvokeOnUpdateCollection();
}

// ---- catalogue ----

void ShopMenu::LoadData() {
    if (!data) data = KnifeDataScriptable::Instance()->Copy();
    data->ResolveAssets();
    _categoryIndex.clear();
    // Both maps number the categories in the catalogue's own order, the same order in which
    // Category and CategoryId count from begin(). These numbers must agree, since the selected
    // category is saved as one of them.
    std::map<int, std::pair<std::string, std::shared_ptr<KnifeCategory>>> index;
    int counter = 0;
    for (const auto& [id, category] : data->categories) {
        index[counter] = {id, category};
        _categoryIndex[id] = counter;
        ++counter;
    }
    if (GameManager* manager = _gameManager.get()) manager->KnifeData = std::move(index);
}

int ShopMenu::CategoryCount() {
    EnsureReady();
    return static_cast<int>(_categoryIndex.size());
}

// The pointer belongs to the catalogue and must not be deleted or kept beyond it. An index outside
// the range gives null here and an empty string from CategoryId.
const KnifeCategory* ShopMenu::Category(int index) {
    EnsureReady();
    if (!data || index < 0 || index >= data->categories.Count()) return nullptr;
    return (data->categories.begin() + index)->second.get();
}

std::string ShopMenu::CategoryId(int index) {
    EnsureReady();
    if (!data || index < 0 || index >= data->categories.Count()) return {};
    return (data->categories.begin() + index)->first;
}

int ShopMenu::CategoryIndex(std::string_view categoryId) {
    EnsureReady();
    auto it = _categoryIndex.find(categoryId);
    return it == _categoryIndex.end() ? -1 : it->second;
}

// An unknown category id becomes -1, which Category turns into null, so the one test below covers
// it.
const KnifeItem* ShopMenu::FindKnife(std::string_view categoryId, std::string_view knifeId) {
    const KnifeCategory* category = Category(CategoryIndex(categoryId));
    if (!category) return nullptr;
    for (const KnifeItem& item : category->items)
        if (item.knifeId == knifeId) return &item;
    return nullptr;
}

// Rebuilds the whole list, so it can run again after any unlock without leaving duplicates. It
// also handles OnUpdateCollection, so it must not raise that notice itself.
void ShopMenu::LoadCollection() {
    EnsureReady();
    knifeCollections.clear();
    const int count = CategoryCount();
    for (int c = 0; c < count; ++c) {
        const std::string id = CategoryId(c);
        const KnifeCategory* category = Category(c);
        for (int i = 0; i < static_cast<int>(category->items.size()); ++i)
            if (GetKnifeUnlock(id, i)) knifeCollections.push_back({c, id, category->items[static_cast<size_t>(i)]});
    }
}

// ---- equip ----

void ShopMenu::EquipKnife(const std::string& categoryId, const std::string& knifeId) {
    EnsureReady();
    const int category = CategoryIndex(categoryId);
    if (category < 0 || !FindKnife(categoryId, knifeId)) {
        engine::Log::Warningf("{} No knife \"{}\" in the catalogue; the equipped knife stays.", kTag,
                              KnifeDataScriptable::KnifeName(categoryId, knifeId));
        return;
    }
    const std::string name = KnifeDataScriptable::KnifeName(categoryId, knifeId);
    GameManager::set_SelectedKnife(name);
    GameManager::set_SelectedKnifeCategory(category);
    engine::Log::Info("Equip - " + name);
    // Reads the two values just stored and derives the index, the shown category and the prefab
    // from them, so equipping and loading a saved choice follow the same path.
    SetUpSelectedKnife();
}

// Looks only in the stored category, and the full name must match. A category out of range, or a
// name found only in another category, therefore ends in the default knife.
void ShopMenu::SetUpSelectedKnife() {
    EnsureReady();
    const int c = GameManager::SelectedKnifeCategory();
    const std::string selected = GameManager::SelectedKnife();
    const std::string id = CategoryId(c);
    if (const KnifeCategory* category = Category(c)) {
        for (int i = 0; i < static_cast<int>(category->items.size()); ++i) {
            const KnifeItem& item = category->items[static_cast<size_t>(i)];
            if (KnifeDataScriptable::KnifeName(id, item.knifeId) != selected) continue;
            // The shown category follows the equipped knife, so the screen opens on its page.
            GameManager::set_SelectedCategory(c);
            GameManager::set_SelectedKnifeIndex(i);
            GameManager::SelectedKnifePrefab = item.prefab;
            return;
        }
    }
    FallBackToDefaultKnife();
}

// An empty catalogue leaves everything as it is. The warning is logged before the keys are
// rewritten, while they still name the missing knife.
void ShopMenu::FallBackToDefaultKnife() {
    const KnifeCategory* first = Category(0);
    if (!first || first->items.empty()) return;
    const KnifeItem& item = first->items.front();
    const std::string name = KnifeDataScriptable::KnifeName(CategoryId(0), item.knifeId);
    engine::Log::Warningf("{} The equipped knife \"{}\" (category {}) is not in the catalogue; \"{}\" is equipped.", kTag,
                          GameManager::SelectedKnife(), GameManager::SelectedKnifeCategory(), name);
    GameManager::set_SelectedKnife(name);
    GameManager::set_SelectedKnifeCategory(0);
    GameManager::set_SelectedCategory(0);
    GameManager::set_SelectedKnifeIndex(0);
    GameManager::SelectedKnifePrefab = item.prefab;
}

// ---- rewards ----

void ShopMenu::GetFirstLockKnife(int category, const KnifeFound& knife, const std::function<void()>& notExist,
                                 bool recursive) {
    EnsureReady();
    // Recursive searches stay within the apple categories; a single one must exist and hold knives.
    const int last = recursive ? KnifeDataScriptable::kLastAppleCategory : category;
    if (category < 0 || category > last) return;
    if (!recursive && (!Category(category) || Category(category)->items.empty())) return;
    for (int c = category; c <= last; ++c) {
        const KnifeCategory* cat = Category(c);
        if (!cat) continue;
        const std::string id = CategoryId(c);
        for (int i = 0; i < static_cast<int>(cat->items.size()); ++i) {
            if (GetKnifeUnlock(id, i)) continue;
            if (knife) knife(i, id, cat->items[static_cast<size_t>(i)]);
            return;
        }
    }
    if (notExist) notExist();
}

// Both refId and count must match exactly. A second win over Boss_Tire looks for
// "Boss/Boss_Tire/2"; a knife that asks for 3 wins has another key and stays locked.
std::optional<KnifeItem> ShopMenu::GrantRegistryKnife(int category, const std::string& refId, int count) {
    EnsureReady();
    const std::string id = CategoryId(category);
    const std::string key = RegistryKey(id, refId, count);
    const KnifeCategory* cat = Category(category);
    if (!cat || !engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    for (int i = 0; i < static_cast<int>(cat->items.size()); ++i) {
        const KnifeItem& item = cat->items[static_cast<size_t>(i)];
        if (RegistryKey(id, item.condition.refId, item.condition.count) != key) continue;
        // Owned already: nothing is granted or announced twice.
        if (GetKnifeUnlock(id, i)) return std::nullopt;
        // Copied before the unlock, whose notice runs the listeners, so the caller gets the knife
        // as it was matched.
        KnifeItem knife = item;
        SetKnifeUnlock(id, i, true, true);
        engine::Log::Info("is unlock ---" + key);
        return knife;
    }
    return std::nullopt;
}

// The callback runs only when this call granted the knife, not when it was owned already or no
// knife matched.
void ShopMenu::UnlockDefeatBossKnife(const std::string& bossId, int defeatCount, const KnifeUnlocked& callback) {
    const auto knife = GrantRegistryKnife(KnifeDataScriptable::kBossCategory, bossId, defeatCount);
    if (knife && callback) callback(CategoryId(KnifeDataScriptable::kBossCategory), *knife);
}

void ShopMenu::UnlockChallengeKnife(const std::string& challengeId, int currentCh) {
    const auto knife = GrantChallengeKnife(challengeId, currentCh);
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // The knife is already unlocked at this point; without a popup controller only the dialog is
    // left out.
    if (!knife || !popups) return;
    const std::string id = CategoryId(KnifeDataScriptable::kChallengeCategory);
    // The id and the knife are captured by value, so the callback does not depend on this
    // function's locals.
    popups->OpenMenu(MenuType::KnifeUnlock, [id, item = *knife](Menu* menu) {
        if (auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu)) dialog->UpdateData(id, item, {});
    });
}

std::optional<KnifeItem> ShopMenu::GrantChallengeKnife(const std::string& challengeId, int currentCh) {
    return GrantRegistryKnife(KnifeDataScriptable::kChallengeCategory, challengeId, currentCh);
}

// Only missing keys are written, so later starts keep what is stored. GrantRegistryKnife tests
// just the presence of a key, not its value.
void ShopMenu::InitRegistry(int category) {
    const KnifeCategory* cat = Category(category);
    if (!cat) return;
    const std::string id = CategoryId(category);
    for (const KnifeItem& item : cat->items) {
        const std::string key = RegistryKey(id, item.condition.refId, item.condition.count);
        if (!engine::PlayerPrefs::HasKey(key)) GameData::SetInt(key, item.condition.count);
    }
}

void ShopMenu::InitChallengePref() { InitRegistry(KnifeDataScriptable::kChallengeCategory); }
void ShopMenu::InitDefeatBossPref() { InitRegistry(KnifeDataScriptable::kBossCategory); }
