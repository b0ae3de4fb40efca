#pragma once
// Sprites of the run screen's extras: the boss cut-in (warning stripes, emblem), the
// boss-defeat stamp and gift bar, the multiplier strip, the power-up icons and the wave map.
namespace content {

void RegisterRunArt();

}  // namespace content
