/*
 * Registers the base sprites through the four ArtKit sections. One list of names decides whether
 * there is work to do and then checks the result, so a name added without a sprite makes each call
 * run the sections again and end in ContractBroken.
 */
#include "content/art/ArtLibrary.h"

#include <algorithm>

#include "core/Contract.h"
#include "content/art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Texture.h"

namespace content {

const std::vector<std::string>& BaseArtNames() {
    // Built on the first call and then shared, so the returned reference stays usable.
    static const std::vector<std::string> names = {
        "ui/panel", "ui/panel_dark", "ui/button_green", "ui/button_blue", "ui/button_red", "ui/button_yellow",
        "ui/circle", "ui/white", "ui/bar_bg", "ui/bar_fill",
        "icon/apple", "icon/settings", "icon/close", "icon/play", "icon/home", "icon/star", "icon/lock", "icon/ad",
        "icon/back", "icon/sound_on", "icon/sound_off", "icon/music", "icon/vibrate", "icon/gift", "icon/knife",
        "icon/trophy", "icon/tasks", "icon/shop", "icon/challenge",
        "game/apple", "game/apple_half_left", "game/apple_half_right", "game/knife_default",
        "fx/particle", "fx/spark", "bg/gradient"};
    return names;
}

void RegisterBaseArt() {
    const auto& names = BaseArtNames();
    // A single missing name is enough to rerun all four sections, including those already
    // registered.
    if (std::all_of(names.begin(), names.end(), [](const std::string& n) { return engine::SpriteRegistry::Has(n); })) {
        return;
    }
    art::RegisterUiArt();
    art::RegisterIconArt();
    art::RegisterGameArt();
    art::RegisterFxArt();
    for (const std::string& n : names) {
        if (!engine::SpriteRegistry::Has(n)) ContractBroken(fmt::format("[Art] Sprite \"{}\" was not drawn", n));
    }
}

}  // namespace content
