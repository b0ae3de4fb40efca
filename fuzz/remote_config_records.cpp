// The records remote configuration parses from fetched text: every game and ad record, the
// rating list, the network order and the analytics counters. A record either reads or throws
// a std::exception, which the key step catches; a record that reads writes back and reads again
// to the same value.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsRcDataScriptable.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/remote/FirebaseRemoteHelper.h"
#include "core/JsonRead.h"
#include "core/remote/RcRecords.h"
#include "core/containers/SerializedDictionary.h"
#include "platform/engine/Log.h"

namespace {

template <typename T>
void Read(std::string_view text) {
    T record;
    try {
        record = JsonRead::Parse<T>(text);
    } catch (const std::exception&) {
        return;
    }
    const std::string written = JsonRead::Json(record).dump();
    const std::string again = JsonRead::Json(JsonRead::Parse<T>(written)).dump();
    if (written != again) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Read<ItemUnlock>(text);
    Read<ChangeRevive>(text);
    Read<EntryInterstitial>(text);
    Read<GameOverRcData>(text);
    Read<ShowAdOnRestart>(text);
    Read<RcNewWave>(text);
    Read<RcWaveDifficulty>(text);
    Read<ChangeLikeOrmund>(text);
    Read<Extension::SerializedDictionary<std::string, int>>(text);
    Read<InterstitialData>(text);
    Read<RewardedData>(text);
    Read<AdRcData>(text);
    Read<std::vector<AdNetwork>>(text);
    Read<InterstitialConfig>(text);
    Read<BannerConfig>(text);
    Read<FirebaseEventHandler::AnalyticPref>(text);
    try {
        FirebaseRemoteHelper::RatingList(text);
    } catch (const std::exception&) {
    }
    return 0;
}
