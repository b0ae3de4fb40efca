#pragma once
// Entry points of screens and services built on top of the core. Their owners fill these
// slots when they start; an empty slot falls back to the plain behaviour noted beside it,
// so the core runs (and is testable) on its own.
#include <functional>

#include "core/localization/WordIDs.h"

struct LaterHooks {
    // LevelLoader::LoadLevel(buildIndex). Empty: engine::SceneManager::LoadScene.
    static inline std::function<void(int)> loadLevel;
    // Toast::ShowMessage(word). Empty: the word is logged.
    static inline std::function<void(WordIDs)> showToast;
    // The popup layer opens MenuType::AppleShop. Empty: a log line.
    static inline std::function<void()> openAppleShop;
    // SoundController plays the click sound at a volume. Empty: silence.
    static inline std::function<void(float)> playClickSound;

    static void Reset() {
        loadLevel = {};
        showToast = {};
        openAppleShop = {};
        playClickSound = {};
    }
};
