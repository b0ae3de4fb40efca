#include "content/art/ArtLibrary.h"

#include <algorithm>
#include <cmath>

#include "core/Contract.h"
#include "content/art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Texture.h"

namespace content {

const std::vector<std::string>& BaseArtNames() {
    static const std::vector<std::string> names = {
        "ui/panel", "ui/panel_dark", "ui/button_green", "ui/button_blue", "ui/button_red", "ui/button_yellow",
        "ui/circle", "ui/white", "ui/bar_bg", "ui/bar_fill",
        "icon/apple", "icon/settings", "icon/close", "icon/play", "icon/home", "icon/star", "icon/lock", "icon/ad",
        "icon/back", "icon/sound_on", "icon/sound_off", "icon/music", "icon/vibrate", "icon/gift", "icon/knife",
        "icon/trophy", "icon/tasks", "icon/shop", "icon/challenge",
        "game/apple", "game/apple_half_left", "game/apple_half_right", "game/knife_default", "game/board_wood",
        "game/board_wood_blue", "game/board_piece_0", "game/board_piece_1", "game/board_piece_2",
        "fx/particle", "fx/spark", "bg/gradient"};
    return names;
}

void RegisterBaseArt() {
    const auto& names = BaseArtNames();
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

std::vector<engine::Vector2> BoardPieceOutline(int index) {
    index = std::clamp(index, 0, kBoardPieceCount - 1);
    // Wedges start at the top and go clockwise on screen; y up here, so the angle runs down.
    const float span = 2 * engine::kPi / kBoardPieceCount;
    const float start = engine::kPi / 2 - index * span;
    constexpr int kSteps = 12;
    std::vector<engine::Vector2> outline{{0, 0}};
    for (int i = 0; i <= kSteps; ++i) {
        float a = start - span * i / kSteps;
        outline.push_back({kBoardRadius * std::cos(a), kBoardRadius * std::sin(a)});
    }
    return outline;
}

}  // namespace content
