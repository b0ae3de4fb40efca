#pragma once
// Templates of the fruit mode: a ring fruit, a target tile and the pooled cut, stain and
// bomb effects.
namespace content {

inline constexpr const char* kFruitTemplate = "Fruit";
inline constexpr const char* kFruitTileTemplate = "FruitItemCount";
inline constexpr const char* kFruitCutTemplate = "FruitParticle";
inline constexpr const char* kFruitSplashTemplate = "FruitSplash";
inline constexpr const char* kBombBlastTemplate = "BombParticle";
// Radius of a ring fruit's collider in world units.
inline constexpr float kFruitRadius = 0.3f;
// Sorting orders: stains on the plank, fruits above, effects over them.
inline constexpr int kFruitStainOrder = -8;
inline constexpr int kFruitOrder = 2;
inline constexpr int kFruitEffectOrder = 6;

// Registers the templates once.
void RegisterFruitPrefabs();

}  // namespace content
