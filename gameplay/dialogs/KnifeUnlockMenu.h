#pragma once
// The popup that presents a knife just given: equip it now or close. Its opener configures
// it after it is shown and learns the choice (true: equipped, false: closed).
#include <functional>
#include <string>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class KnifeItem;

class KnifeUnlockMenu : public Menu {
public:
    using Answer = std::function<void(bool equipped)>;

    engine::Ref<engine::Button> equipBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::Image> knifeImage;
    Answer _cancelAction;
    std::string _categoryId;
    std::string _knifeId;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateData(const std::string& categoryId, const KnifeItem& item, Answer cancelAction);
    void EquipBtnPressed();
    void CancelBtnPressed();

private:
    // Runs once per showing: a tap during the close animation is ignored.
    bool Close();

    bool closing_ = false;
};
