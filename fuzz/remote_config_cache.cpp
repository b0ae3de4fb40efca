// The remote-config cache a previous run left in the data folder: read at the first use of
// the service, whatever a crash, a full disk or a hostile hand left in it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/DataFolderInput.h"
#include "platform/services/firebase/RemoteConfig.h"

using engine::services::RemoteConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutIntoDataFolder("remote_config.json", data, size);
    auto& config = RemoteConfig::DefaultInstance();
    for (const std::string& key : config.Keys()) {
        const auto value = config.GetValue(key);
        if (value.StringValue().size() > RemoteConfig::kMaxValueBytes) __builtin_trap();
        (void)value.LongValue();
        (void)value.DoubleValue();
        (void)value.BooleanValue();
    }
    (void)config.Info();
    return 0;
}
