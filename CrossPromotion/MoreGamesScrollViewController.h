#pragma once
// The catalogue grid: the shown games (this app left out) in tiles of the template
// "MoreGameItemNew".
#include <vector>

#include "CrossPromotion/MoreGameDataNew.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class RecyclingGridView;
class GameObject;
}  // namespace engine

class MoreGamesScrollViewController : public engine::Behaviour {
public:
    engine::Ref<engine::RecyclingGridView> grid;

    // Shows items: back to the top, shown tiles drawn again.
    void SetData(const std::vector<GameItem>& items);
    const std::vector<GameItem>& data() const { return _data; }

private:
    engine::GameObject* Provide(int index);

    std::vector<GameItem> _data;
};
