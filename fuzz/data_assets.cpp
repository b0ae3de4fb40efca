// The data assets the game ships (waves, bosses, fruit kinds, remote-config fallbacks), read as text a
// damaged or edited install could hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Content.h"
#include "core/remote/RcScriptable.h"
#include "gameplay/data/BossScriptable.h"
#include "gameplay/data/WaveScriptable.h"
#include "gameplay/fruit/FruitData.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::Log::SetQuiet(true), content::RegisterContent(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    WaveScriptable::FromJson(text);
    BossScriptable::FromJson(text);
    FruitKinds::FromJson(text);
    const auto document = engine::JsonInput::Parse<JsonRead::Json>(text, "fuzz input");
    if (!document.is_discarded()) {
        RcScriptable asset;
        asset.Apply(document);
    }
    return 0;
}
