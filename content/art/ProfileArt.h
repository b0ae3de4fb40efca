#pragma once
// Sprites of the profile and the life dialogs: the avatars ("profile/avatar_{i}") and frames
// ("profile/frame_{i}") the profile catalogue names, the editor's tabs and selection marker,
// the edit pencil, the tab icons and the heart.
namespace content {

inline constexpr int kProfileAvatarCount = 12;
inline constexpr int kProfileFrameCount = 8;

// Draws and registers them; does nothing when they are registered already.
void RegisterProfileArt();

}  // namespace content
