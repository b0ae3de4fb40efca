#pragma once
// One row of the apple shop: every completed rewarded ad raises the row's stored counter,
// and when it reaches adCount the row pays its apples and starts again at 0.
#include <optional>
#include <vector>

#include "home/AddAppleType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AppleShopItem : public engine::Behaviour {
public:
    int index = 0;
    AddAppleType appleType = AddAppleType::Item1;
    int appleAmount = 0;
    int adCount = 1;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> priceText;

    void Start() override;
    void OnEnable() override;

    // Takes the row's amount from the parsed remote list; a row without a valid amount is
    // disabled.
    void SetUp(const std::vector<std::optional<int>>& list);
    // A rewarded ad of this row was earned.
    void OnAdCompleted();
    void OnAddAppleApple();

    int Counter() const;
    bool usable() const { return _usable; }

private:
    void OnTap();
    void ShowProgress();

    bool _usable = true;
};
