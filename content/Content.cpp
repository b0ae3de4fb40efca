/*
 * Runs each content registrar in turn. Sounds are skipped once the clip "music/main" exists, so
 * that one name stands for the whole sound set.
 */
#include "content/Content.h"

#include "content/art/ArtLibrary.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/WaveScene.h"
#include "content/sounds/SoundLibrary.h"
#include "content/ui/Overlays.h"
#include "platform/engine/audio/ClipLibrary.h"

namespace content {

void RegisterContent() {
    RegisterBaseArt();
    if (!engine::ClipLibrary::Global().Contains("music/main")) RegisterSounds();
    ui::RegisterOverlayTemplates();
    RegisterWaveContent();
    RegisterScenes();
}

}  // namespace content
