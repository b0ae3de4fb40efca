/*
 * Drives one row of the language picker: SetUp gives it a language and a label, and a tap
 * announces the choice, switches the language and closes the menu. Rows listen to the shared event
 * only while enabled, so SetUp also works out the selected look from the current language.
 */
#include "core/localization/LanguageItem.h"

#include "core/localization/Language.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/sound/SoundController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void LanguageItem::Awake() {
    if (!button) return;
    engine::Ref<LanguageItem> self(this);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
        if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(AudioType::Click, 1.0f);
    });
}

void LanguageItem::OnEnable() { OnLanguageChanged.Add(this, &LanguageItem::OnChanged); }

void LanguageItem::OnDisable() { OnLanguageChanged.Remove(this); }

void LanguageItem::SetUp(SupportedLanguages value, const std::string& displayName) {
    language = value;
    if (text) {
        text->set_text(displayName);
        // Each row is written in its own language, whatever the current one is.
        text->set_languageHint(std::string(LanguageName(value)));
    }
    SetSelected(value == Language::CurrentLanguage());
}

void LanguageItem::SetSelected(bool selected) {
    _selected = selected;
    const size_t look = selected ? 1 : 0;
    if (image) image->set_sprite(sprites[look]);
    if (text) text->set_color(materials[look]);
}

void LanguageItem::OnClick() {
    const SupportedLanguages chosen = language;
    // Rows take their look from the event's argument, not from the manager, so they can be
    // restyled before the language is switched.
    OnLanguageChanged.Raise(chosen);
    Language::SetCurrentLanguage(chosen);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}
