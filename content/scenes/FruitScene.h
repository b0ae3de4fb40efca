#pragma once
namespace content {

// Registers the fruit mode's art and templates (the wave mode's knives included); idempotent.
void RegisterFruitContent();
// Builds scene 4.
void BuildFruitScene();

}  // namespace content
