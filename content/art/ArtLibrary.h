#pragma once
// The procedural art set: every sprite is drawn once with cairo at start-up and registered by
// name in the SpriteRegistry ("ui/panel", "icon/star", "game/apple", ...).
#include <string>
#include <vector>


namespace content {

// Draws and registers the base sprites; does nothing when they are all registered already.
void RegisterBaseArt();
// Every name RegisterBaseArt registers, in drawing order.
const std::vector<std::string>& BaseArtNames();

// Length of the menus' default knife in world units, at 100 px per unit.
constexpr float kKnifeLength = 1.6f;

}  // namespace content
