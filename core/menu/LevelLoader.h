#pragma once
// Loads scenes by build index: 0 start-up, 1 home, 2 wave mode, 3 challenge mode, 4 fruit mode.
class LevelLoader {
public:
    LevelLoader() = delete;

    // An index outside the registered scenes is logged and ignored.
    static void LoadLevel(int levelIndex);
    // Loads the active scene again (a restart).
    static void ReloadLevel();
};
