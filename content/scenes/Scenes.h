#pragma once
namespace content {
// Builders for build indices 0 (start-up), 1 (home), 2 (wave), 3 (challenge), 4 (fruit).
void RegisterScenes();
}  // namespace content
