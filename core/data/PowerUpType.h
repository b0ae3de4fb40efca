#pragma once

// Power-ups of the wave mode; None when the current throw uses none.
enum class PowerUpType : int {
    Ghost = 0,
    InvisibleKnife = 1,
    Destroyer = 2,
    None = 3,
};
