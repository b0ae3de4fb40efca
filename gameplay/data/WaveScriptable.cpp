/*
 * Builds the wave asset from JSON text, one record per entry, with each template name resolved to
 * a prefab as it is read. FromJson returns null only when the document itself is unusable; trouble
 * inside an entry is logged and the loop goes on.
 */
#include "gameplay/data/WaveScriptable.h"

#include <exception>

#include "gameplay/data/DataAssets.h"
#include "platform/engine/Log.h"

std::shared_ptr<WaveScriptable> WaveScriptable::FromJson(std::string_view text) {
    const auto doc = data_assets::Document(text, "waves");
    if (!doc) return nullptr;
    auto asset = std::make_shared<WaveScriptable>();
    // A bad entry stays as an empty one: entries are picked by position.
    for (const auto& entry : (*doc)["waves"]) {
        Waves wave;
        try {
            JsonRead::Object(entry, "waves");
            // Read before the circles, so a bad type leaves the entry as Easy with no templates. A
            // missing type counts as 0.
            wave.type = data_assets::Type(entry.value("type", JsonRead::Json(0)));
            for (const auto& name : entry.value("circles", JsonRead::Json::array()))
                if (auto prefab = data_assets::Template(name, kAssetName)) wave.circles.push_back(*prefab);
        } catch (const std::exception& e) {
            engine::Log::Warningf("[Waves] An entry was left empty: {}", e.what());
        }
        asset->waves.push_back(std::move(wave));
    }
    return asset;
}

std::shared_ptr<const WaveScriptable> WaveScriptable::Instance() { return data_assets::Shipped<WaveScriptable>(kAssetName); }
