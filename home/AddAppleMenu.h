#pragma once
// The older add-apple dialog: rows that pay apples, plus a bonus percentage drawn when the
// dialog is shown, after their rewarded ads. The dialog owns one pending ad request; a
// completion after it closed pays nothing.
#include <functional>
#include <vector>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "home/AddAppleType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AddAppleItem : public engine::Behaviour {
public:
    AddAppleType appleType = AddAppleType::Item1;
    int adCount = 1;
    int appleAmount = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> adText;
    int _claimAmount = 0;

    void OnEnable() override;
    // The amount paid becomes appleAmount plus percentage of it.
    void SetUpItem(int percentage);
    // A rewarded ad of this row was earned.
    void OnAdCompleted();
    int Counter() const;

private:
    void ShowProgress();
};

class AddAppleMenu : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<AddAppleItem>> appleItems;
    std::function<void()> _callback;
    std::vector<int> _percentage;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Runs action once when the dialog is next hidden.
    void Callback(std::function<void()> action) { _callback = std::move(action); }
    // Asks a rewarded ad for row; false while another request is pending.
    bool RequestAd(AddAppleItem* row);
    bool pending() const { return _offer.pending(); }

private:
    RewardedOffer _offer;
};
