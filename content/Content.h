#pragma once
// Everything an editor would hold: scenes, templates, sprites and sounds.
namespace content {

// Registers scene builders, templates, art and sounds. Safe to call more than once.
void RegisterContent();

}  // namespace content
