#pragma once
// Runtime permissions. The player's answer comes from the script on a later frame:
// "permissions": {"answer": "granted"|"denied"|"deniedForever" (default "granted"),
// "granted": ["android.permission.X", ...] (held from the start), "request": {...}
// ("never" leaves the dialog unanswered)}. A granted permission stays granted.
#include <functional>
#include <set>
#include <string>

#include "platform/services/Delivery.h"

namespace engine::services {

struct PermissionCallbacks {
    std::function<void(const std::string& permission)> granted;
    std::function<void(const std::string& permission)> denied;
    std::function<void(const std::string& permission)> deniedAndDontAskAgain;
};

class Permissions {
public:
    static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";

    static Permissions& Instance();

    bool HasUserAuthorizedPermission(const std::string& permission);
    void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks);
    int RequestCount() const { return requests_; }

private:
    Delivery delivery_;
    std::set<std::string> granted_;
    bool seeded_ = false;
    int requests_ = 0;
};

}  // namespace engine::services
