#pragma once

// The mode being played; None on the home screen.
enum class GameMode : int {
    None = 0,
    Normal = 1,
    Challenge = 2,
    FruitHit = 3,
};
