/*
 * Fills one leaderboard row from values its caller supplies. The setters are independent and skip
 * widgets that are not assigned, so a partly wired row still works.
 */
#include "services/leaderboard/ItemLeaderBoard.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// "Ann#1234" gives "Ann"; a name that begins with '#' gives an empty text.
std::string ItemLeaderBoard::DisplayName(std::string_view name) { return std::string(name.substr(0, name.find('#'))); }

std::string ItemLeaderBoard::ScoreText(double score) {
    // Whole scores print without a fraction or exponent: 12.0 gives "12", 12.5 gives "12.5". The
    // finite test and the 1e15 bound keep the cast within the range of long long.
    if (std::isfinite(score) && score == std::floor(score) && std::fabs(score) < 1e15)
        return fmt::format("{}", static_cast<long long>(score));
    return fmt::format("{}", score);
}

void ItemLeaderBoard::SetUp(const std::string& userName, double userScore, const std::string& rank) {
    if (playerName) {
        // Turned off before the text is set, so markup in a player's name is never interpreted.
        playerName->set_supportRichText(false);
        playerName->set_text(DisplayName(userName));
    }
    if (number) number->set_text(rank);
    if (score) score->set_text(ScoreText(userScore));
}

void ItemLeaderBoard::SetUpBadge(const std::shared_ptr<engine::Sprite>& bgSprite, engine::Color textColor,
                                 const std::shared_ptr<engine::Sprite>& scoreBgSprite) {
    if (bgImage) bgImage->set_sprite(bgSprite);
    if (playerName) playerName->set_color(textColor);
    if (number) number->set_color(textColor);
    if (scoreBg) scoreBg->set_sprite(scoreBgSprite);
}

void ItemLeaderBoard::SetProfile(const std::shared_ptr<engine::Sprite>& sprite) {
    if (image) image->set_sprite(sprite);
}
