#pragma once
// Picks one item at random by relative weight (each from 1 to 100); items of weights 10, 30
// and 60 come out about 10 %, 30 % and 60 % of the time. The list has its own generator,
// seeded from the game's random source so a fixed seed replays the same picks.
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/Contract.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

template <typename T>
class ItemWithProbability {
public:
    ItemWithProbability(T item, double probability) : item_(std::move(item)), probability_(probability) {}
    const T& Item() const { return item_; }
    double Probability() const { return probability_; }

private:
    T item_;
    double probability_;
};

template <typename T>
class ItemProbabilityList {
public:
    ItemProbabilityList() : generator_(static_cast<uint32_t>(engine::Random::Range(0, INT32_MAX))) {}
    explicit ItemProbabilityList(uint32_t seed) : generator_(seed) {}

    // Refuses (with an error line) a weight outside 1..100.
    bool AddItem(T item, double probability) {
        if (!(probability >= 1 && probability <= 100)) {
            ContractBroken("Probability must be between 1 and 100.");
            return false;
        }
        items_.emplace_back(std::move(item), probability);
        return true;
    }

    // None (with an error line) when the list is empty.
    std::optional<T> GetRandomItem() {
        if (items_.empty()) {
            ContractBroken("No items to choose from.");
            return std::nullopt;
        }
        double total = 0;
        for (const auto& i : items_) total += i.Probability();
        double r = total * Uniform();
        for (const auto& i : items_) {
            if (r < i.Probability()) return i.Item();
            r -= i.Probability();
        }
        return items_.back().Item();
    }

    const std::vector<ItemWithProbability<T>>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    // [0, 1) from 32 bits, the same on every platform.
    double Uniform() { return static_cast<double>(generator_()) / 4294967296.0; }

    std::vector<ItemWithProbability<T>> items_;
    std::mt19937 generator_;
};
