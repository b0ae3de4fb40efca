/*
 * Pairs sit in a vector in insertion order, and a map beside it gives each key's position there,
 * so enumeration follows the vector while lookups go through the map. Both must change together:
 * adding appends to each, and removing rebuilds the map. Keys need an ordering for the map.
 */
#pragma once
// A key-to-value dictionary that enumerates in insertion order, as the game's data expects
// (weight tables are drawn "in the dictionary's order").
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

template <typename K, typename V>
class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDictionary() = default;
    // A repeated key keeps its first place but takes its last value: {a:1, b:2, a:3} gives a:3,
    // b:2.
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // False (and no change) when the key is already present.
    bool Add(const K& key, V value) {
        if (index_.count(key)) return false;
        // The size before the append is the new entry's position, so this must come first.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // Adds or replaces; a replaced entry keeps its place.
    void Set(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }
    // An absent key is added with a default value. The reference, like the pointers from Find, is
    // good only until entries are added or removed.
    V& operator[](const K& key) {
        if (auto it = index_.find(key); it != index_.end()) return entries_[it->second].second;
        Add(key, V{});
        return entries_.back().second;
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        // Erasing shifts later entries down: with a, b, c, removing a moves b from 1 to 0. Removal
        // therefore costs time in proportion to the whole dictionary.
        Reindex();
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // When the key is absent, out keeps its old value.
    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (v) out = *v;
        return v != nullptr;
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedDictionary& o) const { return entries_ == o.entries_; }

private:
    void Reindex() {
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }

    std::vector<value_type> entries_;
    std::map<K, size_t> index_;
};
