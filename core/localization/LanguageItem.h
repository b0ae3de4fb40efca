#pragma once
// One row of the language picker: the language's own name, with the selected look when it
// is the current language. Tapping it switches the language and closes the picker.
#include <array>
#include <memory>
#include <string>

#include "core/localization/LanguageNames.h"
#include "core/containers/MulticastEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class LanguageItem : public engine::Behaviour {
public:
    // The picker's language-changed event: every row takes the look of the chosen language.
    static inline MulticastEvent<SupportedLanguages> OnLanguageChanged;

    SupportedLanguages language = SupportedLanguages::English;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    std::array<std::shared_ptr<engine::Sprite>, 2> sprites;  // [0] plain, [1] selected
    engine::Ref<engine::Button> button;
    // The label's two looks (the font materials of the picker), same indexing.
    std::array<engine::Color, 2> materials{engine::Color::white(), engine::Color::white()};

    void SetUp(SupportedLanguages value, const std::string& displayName);
    bool isSelected() const { return _selected; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnChanged(SupportedLanguages chosen) { SetSelected(chosen == language); }
    void SetSelected(bool selected);

    bool _selected = false;
};
