#pragma once
// The apple shop on the popup layer: rows that pay apples for rewarded ads. The screen owns
// one pending ad request; an answer for a request that was replaced, timed out or closed
// pays nothing.
#include <vector>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}
class AppleShopItem;

class AppleShopMenu : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<AppleShopItem>> items;

    static AppleShopMenu* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the waiting overlay and asks for a rewarded ad for row; false while another
    // request is pending.
    bool RequestAd(AppleShopItem* row);
    // The ad network's earned reward for request; stale requests are ignored.
    void OnRewardEarned(int request);
    bool pending() const { return static_cast<bool>(_pendingRow); }
    int pendingRequest() const { return _pendingRow ? _request : 0; }

private:
    void ClearPending() { _pendingRow.reset(); }

    engine::Ref<AppleShopItem> _pendingRow;
    int _request = 0;
};
