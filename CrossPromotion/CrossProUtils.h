#pragma once
// Helpers of the promotion screens: hex colours, two-colour gradients, the installed-app
// test and app launch, and showing or hiding a view with its close animation.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct BgGradient;

class CrossProUtils {
public:
    CrossProUtils() = delete;

    // value is "RGB", "RGBA", "RRGGBB" or "RRGGBBAA" in hex (no "#"); anything else, colour
    // names included, gives defaultColor.
    static engine::Color ColorHexToRGB(std::string_view value, engine::Color defaultColor);
    // Six upper-case hex digits RRGGBB (no "#", no alpha).
    static std::string ColorRGBToHex(engine::Color value);
    // Sets the two colours, angle and offset of the gradient effect on image (added when missing).
    static void SetGradient(engine::GameObject* image, const std::string& firstColor, engine::Color firstDefaultColor,
                            const std::string& secondColor, engine::Color secondDefaultColor, float angle,
                            float offset);
    // The same from a record, white where a colour is missing or does not parse.
    static void SetGradient(engine::GameObject* image, const BgGradient& gradient);
    // A size record (width, height); ignored unless both are above 0.
    static void SetSize(engine::Transform* rect, const std::vector<int>& size);
    static bool IsAppInstalled(const std::string& bundleID);
    static void LaunchApp(const std::string& packageName);
    // Shows game, or hides it after its menu close animation when it has one.
    static void CheckMenuTweenUI(engine::GameObject* game, bool isActive);
};
