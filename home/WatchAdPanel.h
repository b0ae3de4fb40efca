#pragma once
// The older gift panel: a rewarded ad whose start closes the panel. It pays nothing of its
// own; one request at a time, and none survives the panel closing.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class WatchAdPanel : public Menu {
public:
    engine::Ref<engine::Button> watchAdButtonForGift;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> watchAdGiftText;

    void Start() override;
    void OnDisable() override;
    void ShowPanel(int gift);
    void WatchAd();
    bool pending() const { return _offer.pending(); }

private:
    RewardedOffer _offer;
};
