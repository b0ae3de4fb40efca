#pragma once
// Fills the leaderboard: the podium (places 1 to 3), the recycling list from the fourth
// place on and the pinned row of the player's own entry. Podium places without an entry are
// cleared, so a shorter board never shows names left from an earlier one.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"

namespace engine {
class GameObject;
class RecyclingListView;
class Text;
struct Sprite;
}  // namespace engine
class ItemLeaderBoard;

class LeaderBoardScrollViewController : public engine::Behaviour {
public:
    using Entry = engine::services::LeaderboardEntry;
    static constexpr const char* kItemTemplate = "Item";
    static constexpr int kPodiumPlaces = 3;

    engine::Ref<engine::RecyclingListView> list;
    // Index 0 dresses another player's row, index 1 the player's own.
    std::array<std::shared_ptr<engine::Sprite>, 2> bg;
    std::array<std::shared_ptr<engine::Sprite>, 2> scoreBg;
    std::array<engine::Color, 2> textMaterial{engine::Color(0.16f, 0.19f, 0.29f, 1), engine::Color(1, 1, 1, 1)};
    engine::Ref<ItemLeaderBoard> currentPlayer;
    std::vector<std::shared_ptr<engine::Sprite>> avatar;
    std::array<engine::Ref<engine::Text>, kPodiumPlaces> topNameText;
    std::array<engine::Ref<engine::Text>, kPodiumPlaces> topScoreText;

    void LoadData(const std::vector<Entry>& entries, const std::string& playerId, bool withAnimation);
    void SetCurrentData(const std::optional<Entry>& entry);
    void ClearAll() { _data.clear(); }
    void StopScroll();

    // The value of the first character of id that is a digit 0 to 7; 0 when there is none.
    static int FindFirstDigitBetween0And7(std::string_view id);

    const std::vector<Entry>& data() const { return _data; }

private:
    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& view, int index);
    void SetUpBg(ItemLeaderBoard& row, bool isLocalPlayer);
    std::shared_ptr<engine::Sprite> Avatar(int number) const;

    std::vector<Entry> _data;
    std::string _playerId = "None";
    std::optional<Entry> _currentPlayer;
};
