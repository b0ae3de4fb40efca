/*
 * Checks two dictionaries that keep an editable list form beside the lookup form. Loading builds
 * the lookup from the lists and storing rewrites the lists from the lookup, so the two may
 * disagree until one of those calls is made. SerializedDictionary tolerates bad entries and marks
 * them, while SerializableDictionary refuses the whole load. Both keep the order in which keys
 * were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/SerializableDictionary.h"
#include "core/containers/SerializedDictionary.h"
#include "platform/engine/Log.h"
#include "tests/support/GameFixture.h"

namespace {

using Extension::SerializedDictionary;
using Pairs = SerializedDictionary<std::string, int>;

class Dictionaries : public GameFixture {};

TEST_F(Dictionaries, LoadingKeepsTheFirstPairOfAKey) {
    Pairs d;
    // Holds one pair without a key and one repeated key. After loading, "a" must still be 1 and
    // not 3.
    d.serializedKvps = {{"a", 1}, {"b", 2}, {std::nullopt, 9}, {"a", 3}};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(*d.Find("a"), 1);
    EXPECT_EQ(*d.Find("b"), 2);
    ASSERT_EQ(d.serializedKvps.size(), 3u);  // the empty key is gone, the repeat stays
    EXPECT_FALSE(d.serializedKvps[0].isKeyRepeated);
    EXPECT_FALSE(d.serializedKvps[1].isKeyRepeated);
    EXPECT_TRUE(d.serializedKvps[2].isKeyRepeated);
}

TEST_F(Dictionaries, StoringBringsTheListInLine) {
    Pairs d;
    d.Set("a", 5);
    // The list is made to disagree with the dictionary. On storing the dictionary wins: "a"
    // becomes 5 and "c", which it does not hold, is dropped.
    d.serializedKvps = {{"a", 1}, {"c", 2}};
    d.OnBeforeSerialize();
    ASSERT_EQ(d.serializedKvps.size(), 1u);
    EXPECT_EQ(*d.serializedKvps[0].Key, "a");
    EXPECT_EQ(d.serializedKvps[0].Value, 5);
    EXPECT_EQ(d.serializedKvps[0].index, 0);

    d.Set("z", 1);
    d.Set("m", 2);
    d.OnBeforeSerialize();
    ASSERT_EQ(d.serializedKvps.size(), 3u);
    // New keys go to the end in the order they were set, so "m" follows "z" instead of being
    // sorted before it.
    EXPECT_EQ(*d.serializedKvps[2].Key, "m");
    EXPECT_EQ(d.serializedKvps[2].index, 2);
}

TEST_F(Dictionaries, ParallelListsMustMatch) {
    SerializableDictionary<std::string, int> d;
    d.keys = {"a", "b", "c"};
    d.values = {1, 2};
    EXPECT_FALSE(d.OnAfterDeserialize());
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(engine::Log::Contains(
        "There are 3 keys and 2 values after deserialization. Keys and values counts should be equal"));

    // A repeated key fails the same way instead of half-filling the dictionary.
    d.keys = {"a", "b", "a"};
    d.values = {1, 2, 3};
    EXPECT_FALSE(d.UpdateDictionary());
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.lastError().empty());

    // A failed load leaves the object usable: correct lists fill it on the next call.
    d.keys = {"x", "y"};
    d.values = {7, 8};
    EXPECT_TRUE(d.UpdateDictionary());
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"x", "y"}));
    d.Remove("x");
    d.Set("w", 1);
    d.OnBeforeSerialize();
    // Removing "x" closes the gap and "w" joins at the end, with the values moving along with
    // their keys.
    EXPECT_EQ(d.keys, (std::vector<std::string>{"y", "w"}));
    EXPECT_EQ(d.values, (std::vector<int>{8, 1}));
}

TEST_F(Dictionaries, RemoteJsonFillsTheDictionaryItself) {
    const auto d = JsonRead::Json::parse(R"({"knife": 30, "apple": 50})").get<Pairs>();
    // "knife" before "apple" is the order in the text; a parser that sorts its keys would turn
    // them round.
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"knife", "apple"}));
    EXPECT_TRUE(d.serializedKvps.empty());
    const auto lists = JsonRead::Json::parse(R"({"keys": ["a", "b"], "values": [1]})")
                           .get<SerializableDictionary<std::string, int>>();
    // Two keys against one value: reading from JSON applies the same count rule and leaves the
    // dictionary empty.
    EXPECT_EQ(lists.Count(), 0);
}

}  // namespace
