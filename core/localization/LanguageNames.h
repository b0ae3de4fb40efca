#pragma once

// Languages the translation table carries. The values match the platform's
// numbering of system languages, so the device language compares directly.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/engine/Device.h"

enum class SupportedLanguages : int {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Polish = 27,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Vietnamese = 39,
};

struct LanguageEntry {
    SupportedLanguages language;
    std::string_view name;        // key in the table file and in log lines
    std::string_view nativeName;  // shown in the language picker
};

// In value order.
inline constexpr std::array kLanguageEntries{
    LanguageEntry{SupportedLanguages::English, "English", "English"},
    LanguageEntry{SupportedLanguages::French, "French", "Français"},
    LanguageEntry{SupportedLanguages::German, "German", "Deutsch"},
    LanguageEntry{SupportedLanguages::Italian, "Italian", "Italiano"},
    LanguageEntry{SupportedLanguages::Japanese, "Japanese", "日本語"},
    LanguageEntry{SupportedLanguages::Korean, "Korean", "한국어"},
    LanguageEntry{SupportedLanguages::Polish, "Polish", "Polski"},
    LanguageEntry{SupportedLanguages::Portuguese, "Portuguese", "Português"},
    LanguageEntry{SupportedLanguages::Russian, "Russian", "Русский"},
    LanguageEntry{SupportedLanguages::Spanish, "Spanish", "Español"},
    LanguageEntry{SupportedLanguages::Vietnamese, "Vietnamese", "Tiếng Việt"},
};

inline constexpr std::size_t kLanguageCount = kLanguageEntries.size();

inline constexpr std::array<SupportedLanguages, kLanguageCount> kAllSupportedLanguages = [] {
    std::array<SupportedLanguages, kLanguageCount> languages{};
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        languages[i] = kLanguageEntries[i].language;
    }
    return languages;
}();

constexpr int ToInt(SupportedLanguages language) { return static_cast<int>(language); }

constexpr const LanguageEntry* FindLanguageEntry(SupportedLanguages language) {
    for (const auto& entry : kLanguageEntries) {
        if (entry.language == language) {
            return &entry;
        }
    }
    return nullptr;
}

// Empty for a value that is not a supported language (such as 0, none chosen).
constexpr std::string_view LanguageName(SupportedLanguages language) {
    const LanguageEntry* entry = FindLanguageEntry(language);
    return entry ? entry->name : std::string_view{};
}

constexpr std::string_view NativeLanguageName(SupportedLanguages language) {
    const LanguageEntry* entry = FindLanguageEntry(language);
    return entry ? entry->nativeName : std::string_view{};
}

// Stored choices and the device language arrive as plain numbers.
constexpr std::optional<SupportedLanguages> LanguageFromInt(int value) {
    for (const auto& entry : kLanguageEntries) {
        if (ToInt(entry.language) == value) {
            return entry.language;
        }
    }
    return std::nullopt;
}

constexpr std::optional<SupportedLanguages> LanguageFromName(std::string_view name) {
    for (const auto& entry : kLanguageEntries) {
        if (entry.name == name) {
            return entry.language;
        }
    }
    return std::nullopt;
}

// The device language arrives in the engine's numbering: each language must carry the same number there.
static_assert([] {
    for (const LanguageEntry& e : kLanguageEntries) {
        const auto asDevice = static_cast<engine::SystemLanguage>(ToInt(e.language));
        if (engine::Device::LanguageName(asDevice) != e.name) return false;
    }
    return true;
}());
