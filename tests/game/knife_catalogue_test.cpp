// The knife catalogue: reading the asset, ownership, the first locked knife, boss and
// challenge unlocks, equipping, the fallback of a stale selection, and the shipped catalogue
// with its pictures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/art/ArtLibrary.h"
#include "content/art/KnifeArt.h"
#include "core/GameManager.h"
#include "gameplay/data/BossScriptable.h"
#include "home/KnifeDataScriptable.h"
#include "home/ShopEventHandler.h"
#include "home/ShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/engine/render/Texture.h"
#include "tests/support/GameFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds one knife entry in the asset's own shape. In this file type 0 is bought with apples, 1
// takes ads, 2 boss defeats, 3 a challenge stage, and 4 is owned from the start. The meaning of
// count follows the type: a price, a number of ads or defeats, or a stage. refId names the boss or
// challenge for types 2 and 3.
Json Knife(const std::string& id, int type, int count = 0, const std::string& refId = "") {
    return {{"knifeId", id}, {"condition", {{"type", type}, {"count", count}, {"refId", refId}, {"refName", ""}}}};
}

// Seven categories: three daggers, no plain knives, two specials, one ad knife, three boss
// knives (two on the same boss), one challenge knife, two arrows.
Json SmallCatalogue() {
    Json values = Json::array();
    // Appends the items of one category. The calls below must keep the order of the key list at
    // the end, because a category's name and its items are matched by position alone.
    auto add = [&values](std::vector<Json> items) { values.push_back({{"categoryName", ""}, {"items", items}}); };
    add({Knife("A", 4), Knife("B", 0, 100), Knife("C", 0, 200)});
    add({});
    add({Knife("E", 0, 500), Knife("F", 0, 600)});
    add({Knife("V", 1, 2)});
    add({Knife("X", 2, 1, "Boss_A"), Knife("Y", 2, 2, "Boss_A"), Knife("Z", 2, 1, "Boss_B")});
    add({Knife("Q", 3, 5, "Challenge1")});
    add({Knife("R1", 4), Knife("R2", 4)});
    // The position in these lists is also the category index the tests use: Daggers is 0, Special
    // 2, Boss 4 and Arrows 6.
    return {{"categories",
             {{"keys", {"Daggers", "Knives", "Special", "Video", "Boss", "Challenge", "Arrows"}}, {"values", values}}}};
}

// Prepares the manager, the knife templates and a counter of collection events. It creates no
// shop, so a test can write saved keys first and then see what the shop's start makes of them.
class KnifeCatalogueTest : public GameFixture {
protected:
    KnifeCatalogueTest() {
        GameManager::Instance();
        RegisterTemplates(SmallCatalogue());
        // The fixture's address is the listener's key, and the destructor removes it by the same
        // key. Without that removal the static event would keep a lambda pointing at a destroyed
        // fixture.
        ShopEventHandler::OnUpdateCollection.Add(this, [this] { ++collectionUpdates; });
    }
    ~KnifeCatalogueTest() override { ShopEventHandler::OnUpdateCollection.Remove(this); }

    // A shop over the catalogue, started as the popup layer would start it.
    ShopMenu& Shop(const Json& catalogue = SmallCatalogue()) {
        // The JSON is turned to text and read back, so every test catalogue passes through the
        // same reader as a real one.
        auto asset = KnifeDataScriptable::FromJson(catalogue.dump());
        EXPECT_NE(asset, nullptr);
        engine::GameObject* go = engine::GameObject::Create("ShopMenu");
        auto* shop = go->AddComponent<ShopMenu>();
        // The data has to be in place before the step below, since the shop reads it when it
        // starts.
        shop->data = asset;
        StepFrames(1);
        return *shop;
    }

    // Every knife's template, as content registers them.
    static void RegisterTemplates(const Json& catalogue) {
        const auto asset = KnifeDataScriptable::FromJson(catalogue.dump());
        // Names already registered are skipped, so this can run again for each test. The lambda
        // keeps its own copy of the name because the asset it comes from is released when this
        // function returns.
        for (const auto& [id, category] : asset->categories)
            for (const KnifeItem& item : category->items)
                if (!engine::Prefab::Has(item.prefabName))
                    engine::Prefab::Register(item.prefabName,
                                             [name = item.prefabName] { return engine::GameObject::Create(name); });
    }

    // Counts captured lines, not occurrences: a line that contains the fragment twice adds one.
    static int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Flattens the collection to strings such as "4:Boss/Y", in list order, so that comparing two
    // vectors checks the order as well as the contents.
    static std::vector<std::string> Owned(const ShopMenu& shop) {
        std::vector<std::string> names;
        for (const auto& c : shop.knifeCollections)
            names.push_back(std::to_string(c.categoryIndex) + ":" + c.category + "/" + c.knife.knifeId);
        return names;
    }

    // How often the collection event has fired since the fixture was built.
    int collectionUpdates = 0;
};

TEST_F(KnifeCatalogueTest, AFreshInstallOwnsTheDefaultDaggerAndEveryArrowInCatalogueOrder) {
    ShopMenu& shop = Shop();
    EXPECT_EQ(Owned(shop), (std::vector<std::string>{"0:Daggers/A", "6:Arrows/R1", "6:Arrows/R2"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Arrows1"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Daggers0"));  // owned without a key
    EXPECT_EQ(collectionUpdates, 0);                         // arrows are granted silently
    ASSERT_EQ(GameManager::Instance()->KnifeData.size(), 7u);
    // The manager's copy keeps the catalogue order, so position 4 is the boss category.
    EXPECT_EQ(GameManager::Instance()->KnifeData.at(4).first, "Boss");
    EXPECT_EQ(shop.CategoryIndex("Challenge"), 5);
    EXPECT_EQ(shop.CategoryIndex("Nope"), -1);
}

TEST_F(KnifeCatalogueTest, OwnedKeysReadOnlyOneAsOwned) {
    Shop();
    // The key is the category name followed by the index. Any value other than 1, here 2, reads as
    // not owned.
    engine::PlayerPrefs::SetInt("Special0", 2);
    engine::PlayerPrefs::SetInt("Special1", 1);
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Special", 0));
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Special", 1));
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Daggers", 0));
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Knives", 0));  // only the dagger is owned by default
}

// One search: what is owned beyond the fresh install, where it starts, and whether it may go on to
// later categories.
struct FirstLockCase {
    const char* name;
    std::vector<std::pair<std::string, std::vector<int>>> owned;
    int start;
    bool recursive;
    std::string expected;  // "Category/index", "notExist" or "" (nothing called)
};

class FirstLockKnifeTest : public KnifeCatalogueTest, public ::testing::WithParamInterface<FirstLockCase> {};

TEST_P(FirstLockKnifeTest, FindsTheFirstKnifeNotOwned) {
    const FirstLockCase& c = GetParam();
    ShopMenu& shop = Shop();
    // Ownership is changed after the shop has started, so the search has to read the current keys
    // and not a list made at the start.
    for (const auto& [category, indices] : c.owned)
        for (int i : indices) ShopMenu::SetKnifeUnlock(category, i, true, false);
    std::vector<std::string> calls;
    // Both callbacks write to the same vector. Comparing it with a single entry therefore also
    // fails if one is called twice or both are called.
    shop.GetFirstLockKnife(
        c.start,
        [&calls](int index, const std::string& category, const KnifeItem& item) {
            calls.push_back(category + "/" + std::to_string(index) + ":" + item.knifeId);
        },
        [&calls] { calls.push_back("notExist"); }, c.recursive);
    if (c.expected.empty()) {
        EXPECT_TRUE(calls.empty());
    } else {
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
    }
}

// A recursive search from 0 goes through Daggers, passes the empty Knives and ends with Special:
// with B, C and E owned it finds F at index 1. It does not go on to the ad knife, so owning all of
// these gives "notExist". Starting at 3 with recursion calls nothing. Without recursion only the
// starting category counts, and there even a boss knife is reported. An empty category or an index
// of 9 calls neither callback.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLockKnifeTest,
    ::testing::Values(
        FirstLockCase{"FirstDaggerLocked", {}, 0, true, "Daggers/1:B"},
        FirstLockCase{"AllAppleKnivesOwned", {{"Daggers", {1, 2}}, {"Special", {0, 1}}}, 0, true, "notExist"},
        FirstLockCase{"OnlySpecialPartlyLocked", {{"Daggers", {1, 2}}, {"Special", {0}}}, 0, true, "Special/1:F"},
        FirstLockCase{"FromTheAdCategory", {}, 3, true, ""},
        FirstLockCase{"SpecialAloneAllOwned", {{"Special", {0, 1}}}, 2, false, "notExist"},
        FirstLockCase{"SpecialAloneLocked", {}, 2, false, "Special/0:E"},
        FirstLockCase{"BossAloneLocked", {}, 4, false, "Boss/0:X"},
        FirstLockCase{"EmptyCategoryAlone", {}, 1, false, ""},
        FirstLockCase{"OutsideTheCatalogue", {}, 9, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KnifeCatalogueTest, ABossKnifeUnlocksOnItsExactDefeatCountAndOnlyOnce) {
    ShopMenu& shop = Shop();
    // The shop's start writes one registry key per boss or challenge knife, made of the kind, the
    // refId and the count, with the count as its value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Boss/Boss_A/2"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Challenge/Challenge1/5"), 5);
    std::vector<std::string> given;
    auto record = [&given](const std::string& category, const KnifeItem& item) { given.push_back(category + "/" + item.knifeId); };

    // Three defeats match neither X, which asks for 1, nor Y, which asks for 2. The count must be
    // equal, so passing a knife's number does not grant it later.
    shop.UnlockDefeatBossKnife("Boss_A", 3, record);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(collectionUpdates, 0);

    shop.UnlockDefeatBossKnife("Boss_A", 2, record);
    EXPECT_EQ(given, std::vector<std::string>{"Boss/Y"});
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Boss", 1));
    // Y was granted by its own count alone. X, on the same boss with a lower count, stays locked.
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Boss", 0));
    EXPECT_EQ(collectionUpdates, 1);
    // Catalogue order puts the boss knife after the dagger of category 0 and before the arrows of
    // category 6.
    EXPECT_EQ(Owned(shop)[1], "4:Boss/Y");  // the shop's own listener rebuilt the list

    // Beaten again with the same count (a restored save): nothing is granted or announced twice.
    shop.UnlockDefeatBossKnife("Boss_A", 2, record);
    EXPECT_EQ(given.size(), 1u);
    EXPECT_EQ(collectionUpdates, 1);
}

TEST_F(KnifeCatalogueTest, ABossKnifeWithoutItsRegistryKeyIsNotUnlocked) {
    ShopMenu& shop = Shop();
    // Removed after the shop has started, so it is not written again. The catalogue still lists Z
    // for one defeat, which shows that the unlock also depends on the registry key.
    engine::PlayerPrefs::DeleteKey("Boss/Boss_B/1");
    bool called = false;
    shop.UnlockDefeatBossKnife("Boss_B", 1, [&called](const std::string&, const KnifeItem&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Boss", 2));
}

TEST_F(KnifeCatalogueTest, RegistryKeysAreWrittenOnlyWhenMissing) {
    // A value the shop would not write itself, so it can be told apart from a rewritten one, which
    // would be 1.
    engine::PlayerPrefs::SetInt("Boss/Boss_A/1", 7);
    Json changed = SmallCatalogue();
    changed["categories"]["values"][4]["items"][2]["condition"]["count"] = 4;  // Z now asks for 4 wins
    engine::PlayerPrefs::SetInt("Boss/Boss_B/1", 1);                            // written by the old catalogue
    Shop(changed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Boss/Boss_A/1"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Boss/Boss_B/4"), 4);
    // Keys are added and not cleaned up: Z now has its key for 4, and the one for 1 stays beside
    // it.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Boss/Boss_B/1"));
}

TEST_F(KnifeCatalogueTest, AChallengeKnifeUnlocksOnItsStageOnlyOnce) {
    ShopMenu& shop = Shop();
    // Stage 4 is short of the 5 that Q asks for.
    shop.UnlockChallengeKnife("Challenge1", 4);
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Challenge", 0));
    shop.UnlockChallengeKnife("Challenge1", 5);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Challenge", 0));
    EXPECT_EQ(collectionUpdates, 1);
    // The knife is owned by now, so repeating the stage raises no second event.
    shop.UnlockChallengeKnife("Challenge1", 5);
    EXPECT_EQ(collectionUpdates, 1);
}

TEST_F(KnifeCatalogueTest, EquippingSetsCategoryIndexPageAndTemplateInOneStep) {
    ShopMenu& shop = Shop();
    // Differs from the category equipped below, so the page index of 2 can only come from
    // EquipKnife.
    GameManager::set_SelectedCategory(5);  // the shop page shown before
    shop.EquipKnife("Special", "F");
    EXPECT_EQ(GameManager::SelectedKnife(), "Special/F");
    EXPECT_EQ(GameManager::SelectedKnifeCategory(), 2);
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 1);
    EXPECT_EQ(GameManager::SelectedCategory(), 2);
    EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Special/F");
    EXPECT_EQ(LogCount("Equip - Special/F"), 1);
}

TEST_F(KnifeCatalogueTest, EquippingAnUnknownKnifeChangesNothing) {
    ShopMenu& shop = Shop();
    shop.EquipKnife("Special", "F");
    // The first pair fails on the category, the second on the knife within a known category. A
    // valid knife was equipped beforehand, so an unchanged selection differs from a fall back to
    // the default. Each attempt logs one line, hence 2 at the end.
    for (auto [category, knife] : {std::pair{"Nope", "F"}, std::pair{"Special", "Nope"}}) {
        shop.EquipKnife(category, knife);
        EXPECT_EQ(GameManager::SelectedKnife(), "Special/F");
        EXPECT_EQ(GameManager::SelectedKnifeCategory(), 2);
        EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Special/F");
    }
    EXPECT_EQ(LogCount("No knife \""), 2);
}

TEST_F(KnifeCatalogueTest, AStaleSelectionFallsBackToTheDefaultDaggerAndRewritesTheKeys) {
    struct Stale {
        const char* knife;
        int category;
    };
    // Four ways to be stale: a knife missing from its category, a category past the end, a
    // negative one, and a knife that exists in category 0 while the stored category says 2.
    for (const Stale& s : {Stale{"Special/Gone", 2}, Stale{"Daggers/B", 9}, Stale{"Daggers/B", -1}, Stale{"Daggers/B", 2}}) {
        SCOPED_TRACE(std::string(s.knife) + " in " + std::to_string(s.category));
        GameManager::set_SelectedKnife(s.knife);
        GameManager::set_SelectedKnifeCategory(s.category);
        // Index 4 and the empty template are wrong on purpose, so the checks below prove that both
        // were rewritten.
        GameManager::set_SelectedKnifeIndex(4);
        GameManager::SelectedKnifePrefab = {};
        engine::GameObject* go = engine::GameObject::Create("Shop");
        auto* shop = go->AddComponent<ShopMenu>();
        shop->data = KnifeDataScriptable::FromJson(SmallCatalogue().dump());
        // Called directly, without stepping a frame first, so the result comes from this method
        // alone.
        shop->SetUpSelectedKnife();
        EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/A");
        EXPECT_EQ(GameManager::SelectedKnifeCategory(), 0);
        EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
        EXPECT_EQ(GameManager::SelectedCategory(), 0);
        EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Daggers/A");
        // Destroyed at once, so the next round does not run beside an earlier shop.
        engine::DestroyImmediate(go);
    }
    GameManager::set_SelectedKnife("Daggers/C");
    GameManager::set_SelectedKnifeCategory(0);
    // The opposite case: a valid selection is kept, and its index is worked out again from the
    // name. The loop left 0 stored, while C is at 2.
    Shop().SetUpSelectedKnife();
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 2);
}

TEST_F(KnifeCatalogueTest, ACatalogueThatIsNotSevenUsableCategoriesIsRefused) {
    // Each change is made to a fresh copy of a valid catalogue, so a refusal can only come from
    // that one change.
    auto without = [](const std::function<void(Json&)>& change) {
        Json j = SmallCatalogue();
        change(j);
        return j.dump();
    };
    // Six categories are tested by shortening both lists together, so the count is wrong while the
    // lengths still agree; the next case shortens only one. An empty Daggers list refuses the
    // whole catalogue because the default knife is its first entry, whereas the empty Knives list
    // in the valid catalogue is accepted.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"not JSON", "{categories"},
        {"a list", "[]"},
        {"no dictionary", "{\"categories\": []}"},
        {"six categories", without([](Json& j) {
             j["categories"]["keys"].erase(6);
             j["categories"]["values"].erase(6);
         })},
        {"lists of two lengths", without([](Json& j) { j["categories"]["values"].erase(6); })},
        {"a repeated id", without([](Json& j) { j["categories"]["keys"][1] = "Daggers"; })},
        {"an id with a slash", without([](Json& j) { j["categories"]["keys"][1] = "Kni/ves"; })},
        {"no default knife", without([](Json& j) { j["categories"]["values"][0]["items"] = Json::array(); })},
        {"items not a list", without([](Json& j) { j["categories"]["values"][2]["items"] = 3; })},
    };
    for (const auto& [why, text] : bad) EXPECT_EQ(KnifeDataScriptable::FromJson(text), nullptr) << why;
}

TEST_F(KnifeCatalogueTest, BadKnivesAreLeftOutOneByOneAndLongCategoriesCapped) {
    Json j = SmallCatalogue();
    Json& specials = j["categories"]["values"][2]["items"];
    specials.push_back({{"condition", {{"count", 5}}}});    // no id
    specials.push_back(Knife("G/H", 0, 5));                  // slash in the id
    specials.push_back(Knife("E", 0, 5));                    // repeats E
    specials.push_back(Knife("Neg", 0, -1));                 // negative price
    specials.push_back(Knife("Odd", 9, 5));                  // unknown unlock type
    specials.push_back(Knife("Ok", 0, 700));
    Json& arrows = j["categories"]["values"][6]["items"];
    // With R1 and R2 this makes 72 arrows, more than a category may hold. The surplus is dropped
    // and the category is kept.
    for (int i = 0; i < 70; ++i) arrows.push_back(Knife("Extra" + std::to_string(i), 4));
    auto asset = KnifeDataScriptable::FromJson(j.dump());
    ASSERT_NE(asset, nullptr);
    std::vector<std::string> ids;
    for (const KnifeItem& item : (*asset->categories.Find("Special"))->items) ids.push_back(item.knifeId);
    // The knives left close up in order: Ok was the eighth entry and is now at index 2.
    EXPECT_EQ(ids, (std::vector<std::string>{"E", "F", "Ok"}));
    EXPECT_EQ((*asset->categories.Find("Arrows"))->items.size(), KnifeDataScriptable::kMaxKnivesPerCategory);
    // The later entry problems leave F's own values alone. Its sprite and template names are
    // derived from category and id, and differ in the case of the first letter.
    const KnifeItem& f = (*asset->categories.Find("Special"))->items[1];
    EXPECT_EQ(f.spriteName, "knife/Special/F");
    EXPECT_EQ(f.prefabName, "Knife/Special/F");
    EXPECT_EQ(f.condition.count, 600);
}

TEST_F(KnifeCatalogueTest, TheShippedCatalogueMatchesTheBossesAndChallenges) {
    auto asset = KnifeDataScriptable::Instance();
    ASSERT_EQ(asset->categories.Count(), KnifeDataScriptable::kCategoryCount);
    EXPECT_EQ(asset->categories.begin()->first, "Daggers");
    EXPECT_EQ(asset->categories.begin()->second->items.front().knifeId, "Seramasax");
    EXPECT_EQ(LogCount("refused"), 0);

    // The boss ids as the boss asset stores them (its board templates are not needed here).
    std::set<std::string> bossIds;
    const Json bosses = Json::parse(*engine::Resources::LoadData(BossScriptable::kAssetName));
    for (const auto& entry : bosses["bosses"])
        for (const auto& boss : entry["circles"]) bossIds.insert(boss["bossId"].get<std::string>());
    ASSERT_EQ(bossIds.size(), 6u);
    std::set<std::string> bossesWithKnife;
    // Counted by hand, because the loop yields only the id and the category. It has to advance
    // once for every category to match the index constants below.
    int index = 0;
    for (const auto& [id, category] : asset->categories) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(category->items.empty());
        for (const KnifeItem& item : category->items) {
            const UnlockCondition& c = item.condition;
            if (index == KnifeDataScriptable::kBossCategory) {
                EXPECT_TRUE(bossIds.count(c.refId)) << item.knifeId << " names boss " << c.refId;
                bossesWithKnife.insert(c.refId);
            } else if (index == KnifeDataScriptable::kChallengeCategory) {
                EXPECT_TRUE(c.refId == "Challenge1" || c.refId == "Challenge2" || c.refId == "Challenge3" ||
                            c.refId == "Challenge4")
                    << c.refId;
            } else {
                EXPECT_TRUE(c.refId.empty());
            }
            // The address comparison picks out the first dagger itself. It works because item
            // refers to the element in the vector and is not a copy.
            const bool ownedFromStart = index == KnifeDataScriptable::kArrowCategory || (index == 0 && &item == &category->items.front());
            // Holds in both directions: these knives must have the owned type, and no other knife
            // may have it.
            EXPECT_EQ(c.type == UnlockType::Owned, ownedFromStart) << item.knifeId;
            if (!ownedFromStart) EXPECT_GT(c.count, 0) << item.knifeId;
        }
        ++index;
    }
    // The check in the loop shows that no knife names an unknown boss. Equal sets add that no boss
    // is left without one.
    EXPECT_EQ(bossesWithKnife, bossIds);  // every boss can give a knife
}

TEST_F(KnifeCatalogueTest, EveryShippedKnifeHasAPictureOfItsOwn) {
    // The art has to be registered before the loop asks for sprites by name.
    content::RegisterBaseArt();
    content::RegisterKnifeArt();
    // Holds whole pixel buffers, so two knives with identical pixels collapse into one entry and
    // the final count falls below the number of knives.
    std::set<std::vector<uint8_t>> pictures;
    int knives = 0;
    for (const auto& [id, category] : KnifeDataScriptable::Instance()->categories) {
        for (const KnifeItem& item : category->items) {
            ++knives;
            auto sprite = engine::SpriteRegistry::Get(item.spriteName);
            ASSERT_NE(sprite, nullptr) << item.spriteName;
            const engine::Texture& t = *sprite->texture;
            // Copies width * height * 4 bytes, four for each pixel, so the comparison covers the
            // complete picture.
            pictures.insert(std::vector<uint8_t>(t.Pixels(), t.Pixels() + static_cast<size_t>(t.Width() * t.Height() * 4)));
        }
    }
    EXPECT_EQ(static_cast<int>(pictures.size()), knives);
}

}  // namespace
