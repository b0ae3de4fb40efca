#pragma once
// The unlimited-lives period: its end is the stored deadline "Infinite_Life_Key" (absolute
// UTC). isInfiniteLife holds while that deadline lies ahead and is cleared once it passes.
#include <optional>

#include "core/Singleton.h"
#include "platform/engine/DateTime.h"

class InfiniteLife : public Singleton<InfiniteLife> {
public:
    static constexpr const char* InfiniteLifeKey = "Infinite_Life_Key";

    int lifeTime = 10;  // minutes
    bool isInfiniteLife = false;

    void Start() override;
    void Update() override;

    // Starts a period of lifeTime minutes from now.
    void SetTime();
    // Time left of the period; zero when none runs.
    engine::TimeSpan TimeLeft() const;

private:
    void Refresh();
    std::optional<engine::DateTime> _end;
};
