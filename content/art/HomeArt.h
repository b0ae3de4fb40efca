#pragma once
// Sprites of the home scene: the feature-button icons, the avatars and frames, the bottom
// bar and its highlight, the attention dot and the counter badge, and the knife collection's
// tile backgrounds ("collection/bg_{i}", "collection/bg_selected_{i}" per category), and the
// reward chain's apple piles ("chain/apples_1" to "chain/apples_5").
namespace content {

inline constexpr int kHomeAvatarCount = 4;
inline constexpr int kHomeFrameCount = 2;
inline constexpr int kKnifeCategoryTiles = 7;

// Draws and registers them; does nothing when they are registered already.
void RegisterHomeArt();

}  // namespace content
