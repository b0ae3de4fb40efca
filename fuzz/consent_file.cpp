// The consent state stored in the data folder by an earlier run.
#include <cstddef>
#include <cstdint>

#include "fuzz/DataFolderInput.h"
#include "platform/services/admob/Consent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutIntoDataFolder("consent.json", data, size);
    auto& consent = engine::services::ConsentInformation::Instance();
    (void)consent.Status();
    (void)consent.CanRequestAds();
    return 0;
}
