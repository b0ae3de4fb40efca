#pragma once
// The rating popup: one to five stars; five lead to the store page and end the prompts,
// fewer open a feedback form whose text goes out as a mail with the device's details. A mail
// that no mail app takes keeps the text and says so with a toast.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
struct Sprite;
}  // namespace engine
class TextPro;

class RateUsMenu : public Menu {
public:
    static constexpr float kResizeSpeed = 1000;

    engine::Ref<TextPro> title;
    engine::Ref<TextPro> description;
    engine::Ref<engine::Image> emojiImage;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> rateUsBtn;
    engine::Ref<engine::Button> feedBackBtn;
    engine::Ref<engine::Button> sendFeedBackBtn;
    std::array<engine::Ref<engine::Button>, 5> stars;
    std::array<std::shared_ptr<engine::Sprite>, 5> emoji;
    engine::Ref<engine::GameObject> defaultTitle;
    engine::Ref<engine::GameObject> mainTitle;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> sendFeedBackUI;
    engine::Ref<engine::GameObject> bottomUI;
    engine::Ref<engine::InputField> feedBackTxt;
    float startValue = 900;
    float endValue = 1260;
    float width = 920;

    void ShowMenu(std::function<void()> close);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnStar(int value);
    void OnFeedBack();
    void OnSendFeedBack();
    // The app's page in the store: Android by its package id, else the App Store by its id.
    static void OpenStorePage();
    void OnRateUs();
    void OnClose();

    // The mail's body for a feedback text: the text, a blank line and the device details.
    static std::string FeedbackBody(const std::string& text);
    static std::string DeviceDetails();

    bool isFormOpen() const;
    float height() const { return _height; }

private:
    enum class Resize { None, Opening, Collapsing };
    void StartResize(float target, bool reverse);
    void SetPanelHeight(float h);
    static void CloseSelf();

    std::function<void()> _close;
    float _height = 0;
    float target_ = 0;
    Resize resize_ = Resize::None;
};
