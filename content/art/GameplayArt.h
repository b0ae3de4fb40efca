#pragma once
// The wave mode's art, drawn at the sizes the run screen shows them: boards (wood, blue wood
// and one look per boss), knife looks, apples and their halves for the rim, effect sprites
// and the run screen's icons. Board and knife sizes are in the board's and knife's own units.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "platform/engine/Math.h"

namespace content {

// Rim radius of a wave board in its own units (the drawn wood and its collider).
constexpr float kWaveBoardRadius = 4.2f;
// Side of a wave board sprite in its own units.
constexpr float kWaveBoardSpriteSize = kWaveBoardRadius * 512.0f / 240.0f;
// A broken board falls apart in this many wedges.
constexpr int kBoardPieceCount = 3;
// The outline of break piece index (0..2) of a wave board, in the board's own units (origin
// at the centre, y up): a convex wedge reaching to the rim.
std::vector<engine::Vector2> BoardPieceOutline(int index);
// Where a point of the board (its own units) lies on the board sprite's texture.
engine::Vector2 BoardTextureUv(engine::Vector2 point);
// A knife sprite: length in its own units and the share of it above the pivot (the tip end).
constexpr float kWaveKnifeLength = 6.3f;
constexpr float kWaveKnifeTipShare = 0.2f;

// The bosses' board looks, by boss id.
const std::vector<std::string>& BossLooks();
// The knife look for a stored knife selection ("Daggers/Seramasax"), else the default one.
std::string KnifeLookFor(const std::string& selectedKnife);

// Registers a round board sprite at the wave boards' size and shape: the face in the look's
// colours, then decorate (when empty: growth rings and grain), then the rim. Pixel
// coordinates run 0..512 with the centre at 256 and the rim at radius 240.
void RegisterBoardSprite(const std::string& name, const art::WoodLook& look, uint32_t seed,
                         const std::function<void(engine::Painter&)>& decorate = {});

// Draws and registers the wave-mode sprites once.
void RegisterGameplayArt();
// The revive and game-over screens' badges and glyphs, once.
void RegisterRunEndArt();

}  // namespace content
