#pragma once
namespace content {

// Registers the challenge mode's art and templates (the wave mode's included); idempotent.
void RegisterChallengeContent();
// Builds scene 3.
void BuildChallengeScene();

}  // namespace content
