#pragma once
// The popup that announces an ad-free time in minutes; OK runs the opener's continuation once.
#include <functional>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}
class TextPro;

class CongratulationsMenu : public Menu {
public:
    engine::Ref<engine::Button> okBtn;
    engine::Ref<TextPro> text;
    std::function<void()> _callback;

    void Start() override;

    void ShowMenu(int minutes, std::function<void()> callback);
    void YesBtnPressed();
};
