#pragma once
// Gathers the player's consent through the consent SDK before the ads SDK starts: updates
// the consent information, then shows the form when one is required. One gathering runs at
// a time; a request made while one runs is answered with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GdprScript {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    // The consent SDK allows ad requests.
    bool CanRequestAds() const;
    // The player's answer to the form (true = consent); none while unanswered.
    std::optional<bool> ConsentGiven() const;
    void GatherConsent(Completion onComplete);
    bool IsGathering() const { return !waiting_.empty(); }

private:
    void Finish(const std::optional<std::string>& error);

    std::vector<Completion> waiting_;
    // Answers that arrive after this object is gone are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
