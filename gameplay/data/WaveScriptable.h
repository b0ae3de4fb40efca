#pragma once
// The wave data asset: board templates made for the wave mode, one list per difficulty, in
// difficulty order. Loaded once from the data asset "Waves"; templates are named there.
#include <memory>
#include <string_view>
#include <vector>

#include "gameplay/data/CircleType.h"
#include "platform/engine/Prefab.h"

class Waves {
public:
    CircleType type = CircleType::Easy;
    std::vector<engine::Prefab> circles;
};

class WaveScriptable {
public:
    static constexpr const char* kAssetName = "Waves";

    std::vector<Waves> waves;

    // The shipped asset, read on first use; none when it is missing or not a wave asset.
    static std::shared_ptr<const WaveScriptable> Instance();
    // Reads a wave asset; none when the text is not one. Unknown template names are left out.
    static std::shared_ptr<WaveScriptable> FromJson(std::string_view text);
};
