// The catalogue records from outside: the web-game catalogue (remote text), the unlock
// table, the promoted apps and the category screen data through their parsers, and the
// addresses and names they carry through the cache's checks. No input may crash them, a
// parsed list stays within its bound, and an accepted address is always http or https.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CrossPromotion/CrossProRecords.h"
#include "CrossPromotion/GameLockScriptable.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGameDataNew.h"
#include "CrossPromotion/MoreGameRecords.h"
#include "CrossPromotion/StoreLinks.h"
#include "platform/engine/Log.h"

namespace {

void CheckAddress(const std::string& url) {
    const std::string normal = Glide::NormalizeUrl(url);
    if (normal.empty()) return;
    if (normal.rfind("http://", 0) != 0 && normal.rfind("https://", 0) != 0) __builtin_trap();
    if (Glide::NormalizeUrl(normal) != normal) __builtin_trap();
}

void CheckName(const std::string& name) {
    if (!Glide::IsSafeName(name)) return;
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto catalogue = MoreGameDataNew::Parse(text, "fuzz")) {
        if (catalogue->gameItems.size() > JsonRead::kMaxRecords) __builtin_trap();
        for (const GameItem& item : catalogue->gameItems) {
            CheckAddress(item.gameUrl);
            CheckAddress(item.logoUrl);
            (void)StoreLinks::IsPackageId(item.packageName);
        }
    }
    const GameLockScriptable locks = GameLockScriptable::FromText(text);
    if (locks.locks.size() > JsonRead::kMaxRecords) __builtin_trap();
    try {
        const AdData ads = JsonRead::Parse<AdData>(text);
        for (const AdItem& item : ads.adItems) {
            CheckAddress(item.bigAdItems.itemLogo.logoUrl);
            CheckName(item.bigAdItems.itemLogo.logoName);
            CheckName(item.smallAdItems.videoName + ".mp4");
        }
    } catch (const std::exception&) {
    }
    try {
        const MoreGameCategoryData category = JsonRead::Parse<MoreGameCategoryData>(text);
        for (const ItemCategoryCard& card : category.itemCards) CheckAddress(card.itemLogo.logoUrl);
    } catch (const std::exception&) {
    }
    CheckAddress(std::string(text));
    CheckName(std::string(text));
    return 0;
}
