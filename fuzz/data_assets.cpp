// The data assets the game ships (waves, bosses, the knife catalogue, profile pictures, fruit
// kinds, remote-config fallbacks), read as text a damaged or edited install could hold. A
// catalogue that reads has seven categories, a first knife and no category over the cap; a
// picture catalogue has both lists, neither empty nor over its cap.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Content.h"
#include "core/remote/RcScriptable.h"
#include "gameplay/data/BossScriptable.h"
#include "gameplay/data/WaveScriptable.h"
#include "gameplay/fruit/FruitData.h"
#include "home/KnifeDataScriptable.h"
#include "home/ProfileScriptable.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::Log::SetQuiet(true), content::RegisterContent(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    WaveScriptable::FromJson(text);
    BossScriptable::FromJson(text);
    if (const auto catalogue = KnifeDataScriptable::FromJson(text)) {
        if (catalogue->categories.Count() != KnifeDataScriptable::kCategoryCount) __builtin_trap();
        if (catalogue->categories.begin()->second->items.empty()) __builtin_trap();
        for (const auto& [id, category] : catalogue->categories)
            if (category->items.size() > KnifeDataScriptable::kMaxKnivesPerCategory) __builtin_trap();
    }
    if (const auto pictures = ProfileScriptable::FromJson(text)) {
        if (pictures->avatar.empty() || pictures->frames.empty()) __builtin_trap();
        if (pictures->avatar.size() > ProfileScriptable::kMaxPictures) __builtin_trap();
        if (pictures->frames.size() > ProfileScriptable::kMaxPictures) __builtin_trap();
    }
    FruitKinds::FromJson(text);
    const auto document = engine::JsonInput::Parse<JsonRead::Json>(text, "fuzz input");
    if (!document.is_discarded()) {
        RcScriptable asset;
        asset.Apply(document);
    }
    return 0;
}
