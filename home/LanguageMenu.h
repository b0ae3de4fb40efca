#pragma once
// The language picker (MenuType::Language on the popup layer): one row per language the
// game carries, each written in its own language. Choosing a row is the row's own work.
#include <array>
#include <string_view>
#include <utility>

#include "core/Menu.h"
#include "core/localization/LanguageNames.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class LanguageMenu : public Menu {
public:
    using Row = std::pair<SupportedLanguages, std::string_view>;

    // The languages offered, in the order shown, with their shown names.
    static constexpr std::array<Row, kLanguageCount> kLanguages = [] {
        std::array<Row, kLanguageCount> rows{};
        for (std::size_t i = 0; i < kLanguageCount; ++i) rows[i] = {kLanguageEntries[i].language, kLanguageEntries[i].nativeName};
        return rows;
    }();

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Transform> content;
    // Builds one row: an object with a LanguageItem.
    engine::Prefab rowTemplate;

    void Start() override;
    void CloseBtn();
};
