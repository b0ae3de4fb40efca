#include "content/Content.h"

#include "content/scenes/Scenes.h"

namespace content {

void RegisterContent() {
    RegisterScenes();
}

}  // namespace content
