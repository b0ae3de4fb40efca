#pragma once
// The device's Android API level as the stand-ins report it: script "android":
// {"sdkVersion": N}, default 34 (so runtime permissions such as notifications apply).
namespace engine::services {

class AndroidBuild {
public:
    static constexpr int kDefaultSdkVersion = 34;
    static int SdkVersion();
};

}  // namespace engine::services
