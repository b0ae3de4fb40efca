#pragma once
// A still frame showing the art set: a board with knives and an apple above a grid of every
// base sprite, plus sliced buttons, a bar and a radial fill. Used by tests and as the
// screenshot before real scenes exist.
namespace engine {
class RenderBackend;
}

namespace content {

// Draws one whole frame (BeginFrame .. EndFrame); registers the base art when needed.
void DrawArtDemo(engine::RenderBackend& backend);

}  // namespace content
