#pragma once
// The background music: a cheerful loop in C major, about 14.5 s.
#include <vector>

namespace content::sounds {

// Mono samples at AudioClip::kFrequency; the end runs seamlessly into the start.
std::vector<float> ComposeMusic();

}  // namespace content::sounds
