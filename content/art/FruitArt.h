#pragma once
// The fruit mode's art: each fruit kind whole and cut, the bomb, juice stains, the plank the
// ring runs on and the tutorial's hand.
namespace content {

// Pixels per world unit of the ring's sprites (a fruit is about 0.64 units wide).
inline constexpr float kFruitPixelsPerUnit = 200;

// Draws and registers the fruit-mode sprites once.
void RegisterFruitArt();

}  // namespace content
