/*
 * Splits a board's entries between three podium labels and a recycling list, and draws the
 * player's own row separately. LoadData stores everything after the podium in _data, and the list
 * view then calls back into OnGetItemByIndex for the rows it needs. The callback reads _data and
 * _playerId at that moment, so both must be set before the view is started or refreshed.
 * SetCurrentData works independently of the list and can come before or after it.
 */
#include "services/leaderboard/LeaderBoardScrollViewController.h"

#include "core/GameData.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/Text.h"
#include "services/leaderboard/ItemLeaderBoard.h"

// The digit picks a picture, so the same id gives the same avatar each time. For example "a9x5"
// gives 5, because 9 lies outside the range and is skipped.
int LeaderBoardScrollViewController::FindFirstDigitBetween0And7(std::string_view id) {
    for (const char c : id) {
        if (c >= '0' && c <= '7') return c - '0';
    }
    return 0;
}

std::shared_ptr<engine::Sprite> LeaderBoardScrollViewController::Avatar(int number) const {
    // A number without a picture falls back to the first one, and an empty avatar list gives null.
    if (number < 0 || static_cast<size_t>(number) >= avatar.size()) return avatar.empty() ? nullptr : avatar.front();
    return avatar[static_cast<size_t>(number)];
}

void LeaderBoardScrollViewController::LoadData(const std::vector<Entry>& entries, const std::string& playerId,
                                               bool withAnimation) {
    _playerId = playerId;
    _data.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= static_cast<size_t>(kPodiumPlaces)) {
            // List index 0 is therefore entry 3, the fourth place; with 99 entries the list holds
            // 96 rows.
            _data.push_back(entries[i]);
            continue;
        }
        if (engine::Text* name = topNameText[i].get()) {
            // Player names are free text, so markup in them is shown as plain characters instead
            // of being applied.
            name->set_supportRichText(false);
            name->set_text(ItemLeaderBoard::DisplayName(entries[i].playerName));
        }
        if (engine::Text* points = topScoreText[i].get()) points->set_text(ItemLeaderBoard::ScoreText(entries[i].score));
    }
    // With one entry this clears places 2 and 3; with three or more the loop does not run.
    for (size_t i = entries.size(); i < static_cast<size_t>(kPodiumPlaces); ++i) {
        if (topNameText[i]) topNameText[i]->set_text("");
        if (topScoreText[i]) topScoreText[i]->set_text("");
    }
    (void)withAnimation;
    if (!list) return;
    const int count = static_cast<int>(_data.size());
    // Init runs once. Later loads change the count and also refresh the visible rows, because the
    // count can stay the same while the entries differ.
    if (list->initialized()) {
        list->SetCount(count, true);
        list->RefreshShownItems();
        return;
    }
    engine::Ref<LeaderBoardScrollViewController> self(this);
    list->Init(count, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
        return self ? self->OnGetItemByIndex(view, index) : nullptr;
    });
}

engine::GameObject* LeaderBoardScrollViewController::OnGetItemByIndex(engine::RecyclingListView& view, int index) {
    // ClearAll empties _data without telling the view, so an index the view still holds may lie
    // past the end.
    if (index < 0 || static_cast<size_t>(index) >= _data.size()) return nullptr;
    engine::GameObject* item = view.NewItem(kItemTemplate);
    if (!item) return nullptr;
    ItemLeaderBoard* row = item->GetComponent<ItemLeaderBoard>();
    if (!row) return item;
    const Entry& entry = _data[static_cast<size_t>(index)];
    // Ranks count from zero: rank 3 is shown as 4. Widening to 64 bits first keeps the addition
    // from overflowing.
    row->SetUp(entry.playerName, entry.score, Utils::FormatNumber(int64_t{entry.rank} + 1));
    if (auto* group = item->GetComponent<engine::CanvasGroup>()) group->set_alpha(1);
    SetUpBg(*row, entry.playerId == _playerId);
    row->SetProfile(Avatar(FindFirstDigitBetween0And7(entry.playerId)));
    return item;
}

void LeaderBoardScrollViewController::SetUpBg(ItemLeaderBoard& row, bool isLocalPlayer) {
    // Matches the order of the bg, textMaterial and scoreBg arrays.
    const size_t i = isLocalPlayer ? 1 : 0;
    row.SetUpBadge(bg[i], textMaterial[i], scoreBg[i]);
}

void LeaderBoardScrollViewController::SetCurrentData(const std::optional<Entry>& entry) {
    _currentPlayer = entry;
    if (!currentPlayer) return;
    // The parent is switched when there is one, so whatever surrounds the row disappears with it.
    engine::GameObject* holder = currentPlayer->transform()->parent() ? currentPlayer->transform()->parent()->gameObject()
                                                                      : currentPlayer->gameObject();
    holder->SetActive(entry.has_value());
    if (!entry) return;
    currentPlayer->SetUp(entry->playerName, entry->score, Utils::FormatNumber(int64_t{entry->rank} + 1));
    SetUpBg(*currentPlayer, true);
    // The own row uses the avatar stored in GameData, while list rows derive theirs from the
    // player id.
    currentPlayer->SetProfile(Avatar(GameData::LeaderBoardProfile()));
}

void LeaderBoardScrollViewController::StopScroll() {
    if (list && list->initialized()) list->StopMovement();
}
