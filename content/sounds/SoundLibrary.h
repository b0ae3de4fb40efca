#pragma once
// The game's sounds, synthesized at start-up: one clip per sound type, named after it
// ("Click", "KnifeThrow", ...), and the background music loop.
#include <string>
#include <vector>

#include "platform/engine/audio/ClipLibrary.h"

namespace content {

inline constexpr const char* kMusicClipName = "music/main";

// The effect clip names, in the order of the game's sound types.
const std::vector<std::string>& SoundEffectNames();

// Synthesizes and registers every effect and the music. Safe to call more than once.
void RegisterSounds(engine::ClipLibrary& library = engine::ClipLibrary::Global());

}  // namespace content
