/*
 * Reads sdkVersion from the script on each call; no copy is kept here.
 */
#include "platform/services/android/AndroidBuild.h"

#include "platform/services/Services.h"

namespace engine::services {

int AndroidBuild::SdkVersion() {
    return Services::Get().Script().ValueAs<int>("android", "sdkVersion", kDefaultSdkVersion);
}

}  // namespace engine::services
