#pragma once
// Scene 2, the wave mode, and what it needs registered before any scene loads.
namespace content {

// The wave-mode art and templates, and the board-level loader of the start-up.
void RegisterWaveContent();
void BuildWaveScene();
// The dark gradient behind the run scenes' world.
void RunBackground();

}  // namespace content
