#pragma once
// One row of the leaderboard: rank, name, score, avatar and its dressing (another player's
// or the player's own). Names come from the service and are shown as plain text.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

class ItemLeaderBoard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Image> scoreBg;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> bgImage;

    void SetUp(const std::string& userName, double userScore, const std::string& rank);
    // The name's text colour stands for the font material of the original dressing.
    void SetUpBadge(const std::shared_ptr<engine::Sprite>& bgSprite, engine::Color textColor,
                    const std::shared_ptr<engine::Sprite>& scoreBgSprite);
    void SetProfile(const std::shared_ptr<engine::Sprite>& sprite);

    // The name up to its first "#" (the whole name without one).
    static std::string DisplayName(std::string_view name);
    static std::string ScoreText(double score);
};
