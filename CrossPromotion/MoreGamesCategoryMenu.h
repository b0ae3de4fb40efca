#pragma once
// The category-style more-games screen: a vertical list of app tiles and a horizontal
// strip of category tiles. A tap opens the app (installed), its web page (web-only) or the
// dialog that offers to install it.
#include <vector>

#include "CrossPromotion/MoreGameRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Transform;
}  // namespace engine
class ItemCategory;
class SwipeRefresh;

class MoreGamesCategoryMenu : public engine::Behaviour {
public:
    static constexpr float kRefreshAbove = 1.06f;
    static constexpr float kSpinnerBelowContent = 50;

    engine::Ref<engine::Button> backBtn;
    engine::Prefab moreGameCategoryItem;
    engine::Ref<engine::Transform> itemContent;
    engine::Ref<engine::Transform> itemCategoryContent;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::ScrollRect> scrollViewCategory;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Button> playStore;
    // This screen's own spinner; without one, the first spinner created.
    engine::Ref<SwipeRefresh> refresh;
    MoreGameCategoryData _moreGameCategoryData;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void SetupUI();
    void OnItemClick(int index);
    void OnCategoryItemClick(int index);

    const std::vector<engine::Ref<ItemCategory>>& items() const { return _moreGameCategoryItems; }
    bool isRefreshing() const { return _isRefreshing; }

private:
    void OnClick(const ItemCategoryCard& card);
    void OnScroll(engine::Vector2 position);
    SwipeRefresh* Spinner() const;
    void Fill(engine::Transform* parent, const std::vector<ItemCategoryCard>& cards, bool isCategory);

    std::vector<ItemCategoryCard> _itemCards;
    std::vector<ItemCategoryCard> _itemCategoryCards;
    std::vector<engine::Ref<ItemCategory>> _moreGameCategoryItems;
    bool _isRefreshing = false;
    bool _started = false;
};
