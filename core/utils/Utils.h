#pragma once
// Helpers shared by every screen: showing and scaling components, on-screen number and time
// formats, random picks, the internet check, the clash shake and the device memory label.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"

namespace engine {
struct Sprite;
}

class Utils {
public:
    Utils() = delete;

    // Components and objects.
    static void SetActive(const engine::Component* component, bool value);
    static void Scale(const engine::Component* component, engine::Vector3 value);
    static engine::Image* GetImage(const engine::Component* component) {
        return component ? component->GetComponent<engine::Image>() : nullptr;
    }
    // newAlpha runs from 0 to 255.
    static engine::Graphic* ChangeAlpha(engine::Graphic* graphic, float newAlpha) {
        if (!graphic) return nullptr;
        engine::Color c = graphic->color();
        c.a = newAlpha / 255.0f;
        graphic->set_color(c);
        return graphic;
    }
    // Destroys every child of the component's object at the end of the frame.
    static void DestroyObject(const engine::Component* component);
    static std::shared_ptr<engine::Sprite> LoadSpriteFromResource(std::string_view path);
    // Replaces the button's click listeners with action, followed by the click sound.
    static void OnButtonPressed(engine::Button* button, std::function<void()> action);
    // "#" + value read as an HTML colour (RRGGBB, RRGGBBAA); anything else gives white (logged).
    static engine::Color ColorHexToRGB(std::string_view value);
    static engine::Vector3 SetVector3(engine::Vector3, float x, float y, float z) { return {x, y, z}; }
    static engine::Vector2 SetVector2(engine::Vector2, float x, float y) { return {x, y}; }

    // Collections.
    template <typename T>
    static bool IsEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <typename T>
    static bool IsEmpty(const std::vector<T>& list) { return list.empty(); }
    // A uniformly random element among the first count - limit; none when there is none.
    template <typename T>
    static std::optional<T> GetRandomItem(const std::vector<T>& list, int limit = 0) {
        const int64_t usable = static_cast<int64_t>(list.size()) - std::max(limit, 0);
        if (usable <= 0) return std::nullopt;
        const int bound = static_cast<int>(std::min<int64_t>(usable, INT32_MAX));
        return list[static_cast<size_t>(engine::Random::Range(0, bound))];
    }

    // Checks and logs.
    // True when any network is reachable; otherwise logs, and shows a toast when asked.
    static bool CheckInternet(bool withToast);
    static void CrashlyticsLog(const std::exception& exception);
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    // Numbers and times.
    static int GetPercentOf(int value, int percent);
    static std::string FormatNumber(int64_t number);
    // "1d 5h", "2h 3m" or "0m 59s".
    static std::string TimeFormatText(engine::TimeSpan span);
    // "mm:ss" below one hour, else "HH:mm:ss" with the whole hours, days included.
    static std::string TimeFormat(engine::TimeSpan span);

    // Device and effects.
    static std::string GetDeviceRamLabel();
    static std::string RamLabelFor(int megabytes);
    static void ShakeCamera(engine::Transform* target, engine::Vector3 shakeDirection, float duration, float strength,
                            float frequency);
};

// The notification scheduler's own helper, apart from the global Utils.
namespace NotificationUtils {
class Utils {
public:
    // Seconds to milliseconds, saturating.
    static int64_t Seconds(int64_t value) {
        constexpr int64_t kLimit = INT64_MAX / 1000;
        return value > kLimit ? INT64_MAX : value < -kLimit ? INT64_MIN : value * 1000;
    }
};
}  // namespace NotificationUtils
