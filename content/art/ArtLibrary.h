#pragma once
// The procedural art set: every sprite is drawn once with cairo at start-up and registered by
// name in the SpriteRegistry ("ui/panel", "icon/star", "game/board_wood", ...).
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace content {

// Draws and registers the base sprites; does nothing when they are all registered already.
void RegisterBaseArt();
// Every name RegisterBaseArt registers, in drawing order.
const std::vector<std::string>& BaseArtNames();

// Board size in world units (radius of the drawn wood) and knife length, at 100 px per unit.
constexpr float kBoardRadius = 1.25f;
constexpr float kKnifeLength = 1.6f;
constexpr int kBoardPieceCount = 3;
// The outline of break piece index (0..2) of a board, in the board sprite's local units
// (origin at the centre, y up): a convex wedge, for drawing a board texture as a piece.
std::vector<engine::Vector2> BoardPieceOutline(int index);

}  // namespace content
