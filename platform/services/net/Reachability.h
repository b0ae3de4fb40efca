#pragma once
// Whether the device reports a network connection. The stand-ins never need the internet;
// this setting (--offline, tests) decides what they answer when a real service would need it.
namespace engine::services {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Reachability {
public:
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    static void Set(NetworkReachability reachability);
    static void SetReachable(bool reachable) {
        Set(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    }
};

}  // namespace engine::services
