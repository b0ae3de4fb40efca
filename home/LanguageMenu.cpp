/*
 * Fills the language picker when it starts, cloning one row per entry of kLanguages into the
 * content object, and closes the popup on request.
 */
#include "home/LanguageMenu.h"

#include <string>

#include "core/localization/LanguageItem.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

void LanguageMenu::Start() {
    engine::Ref<LanguageMenu> self(this);
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
    if (!content) return;
    // Children go from the last index down, because DestroyImmediate removes each one at once and
    // would shift the indices of those after it.
    for (int i = content->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(content->GetChild(i)->gameObject());
    if (!rowTemplate) {
        engine::Log::Warning("[LanguageMenu] No row template; the picker stays empty.");
        return;
    }
    for (const auto& [language, shown] : kLanguages) {
        if (auto* row = engine::Instantiate<LanguageItem>(rowTemplate, content.get()))
            row->SetUp(language, std::string(shown));
    }
}

void LanguageMenu::CloseBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
