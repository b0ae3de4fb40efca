/*
 * Turns the boss asset's JSON text into one record per entry, each with a difficulty and its
 * bosses. Instance reaches FromJson through the shared loader; FromJson checks the document, then
 * hands each circle to ReadBoss. Exceptions are caught at two levels, so a bad boss costs only
 * itself and a bad entry does not stop the entries after it.
 */
#include "gameplay/data/BossScriptable.h"

#include <exception>

#include "gameplay/data/DataAssets.h"
#include "platform/engine/Log.h"

namespace {

std::optional<Boss> ReadBoss(const JsonRead::Json& j) {
    JsonRead::Object(j, "boss");
    Boss boss;
    JsonRead::Field(j, "bossId", boss.bossId);
    JsonRead::Field(j, "Bossname", boss.Bossname);
    // A missing or non-numeric probability leaves the default of 0 and does not cost the boss its
    // place.
    if (auto it = j.find("probability"); it != j.end() && it->is_number()) boss.probability = it->get<double>();
    auto prefab = data_assets::Template(j.value("BossPrefab", JsonRead::Json()), BossScriptable::kAssetName);
    // An unknown template drops the boss without an exception, because Template has already logged
    // it.
    if (!prefab) return std::nullopt;
    boss.BossPrefab = *prefab;
    return boss;
}

}  // namespace

std::shared_ptr<BossScriptable> BossScriptable::FromJson(std::string_view text) {
    const auto doc = data_assets::Document(text, "bosses");
    if (!doc) return nullptr;
    auto asset = std::make_shared<BossScriptable>();
    // A bad entry stays as an empty one: entries are picked by position.
    for (const auto& entry : (*doc)["bosses"]) {
        Bosses bosses;
        try {
            JsonRead::Object(entry, "bosses");
            // A missing type counts as 0, Easy. A type outside 0 to 3 throws before any circle is
            // read, so that entry keeps Easy and no bosses.
            bosses.type = data_assets::Type(entry.value("type", JsonRead::Json(0)));
            for (const auto& b : entry.value("circles", JsonRead::Json::array())) {
                try {
                    if (auto boss = ReadBoss(b)) bosses.circles.push_back(std::move(*boss));
                } catch (const std::exception& e) {
                    engine::Log::Warningf("[BossScriptable] A boss was left out: {}", e.what());
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Warningf("[BossScriptable] An entry was left empty: {}", e.what());
        }
        asset->bosses.push_back(std::move(bosses));
    }
    return asset;
}

std::shared_ptr<const BossScriptable> BossScriptable::Instance() { return data_assets::Shipped<BossScriptable>(kAssetName); }
