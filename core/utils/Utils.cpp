/*
 * Bundles stateless helpers: object and button shortcuts, number, time and memory labels, a
 * connectivity check and a camera shake. The component helpers ignore null, so callers can pass
 * optional references directly. CheckInternet is also the gate that CrashlyticsLog passes before
 * it records.
 */
#include "core/utils/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/sound/SoundController.h"
#include "core/ui/Toast.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/RichText.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/net/Reachability.h"

using engine::TimeSpan;

// Switches the whole game object, not just the component.
void Utils::SetActive(const engine::Component* component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

void Utils::Scale(const engine::Component* component, engine::Vector3 value) {
    if (component) component->transform()->set_localScale(value);
}

// Destroys the children only; the object itself stays.
void Utils::DestroyObject(const engine::Component* component) {
    if (!component) return;
    for (engine::Transform* child : component->transform()->children()) engine::Destroy(child->gameObject());
}

void Utils::OnButtonPressed(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // Clearing first makes repeated calls replace the action instead of stacking it, but it also
    // drops listeners added elsewhere.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
    button->onClick.AddListener([] {
        if (SoundController* sound = SoundController::FindInstance()) sound->PlayAudio(AudioType::Click, 1.0f);
    });
}

std::shared_ptr<engine::Sprite> Utils::LoadSpriteFromResource(std::string_view path) {
    return engine::SpriteRegistry::Get(path);
}

engine::Color Utils::ColorHexToRGB(std::string_view value) {
    engine::Color colour;
    if (engine::ParseRichColor("#" + std::string(value), colour)) return colour;
    engine::Log::Warningf("[Utils] \"#{}\" is not a colour; white is used.", value);
    return engine::Color::white();
}

bool Utils::CheckInternet(bool withToast) {
    if (engine::services::Reachability::IsReachable()) return true;
    if (Toast* toast = Toast::Instance(); toast && withToast) toast->ShowMessage(WordIDs::CheckInternetID);
    engine::Log::Info("Error. Check internet connection!");
    return false;
}

void Utils::CrashlyticsLog(const std::exception& exception) {
    // While offline the exception is not recorded, and no toast appears.
    if (!CheckInternet(false)) return;
    engine::services::CrashLog::Instance().RecordException(exception);
}

int Utils::GetPercentOf(int value, int percent) {
    // The product is taken in 64 bits and then clamped: 150 percent of 2,000,000,000 gives
    // 2,147,483,647. Division drops the fraction, so 50 percent of 7 is 3.
    const int64_t result = static_cast<int64_t>(value) * percent / 100;
    return static_cast<int>(std::clamp<int64_t>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Utils::FormatNumber(int64_t number) {
    const double n = static_cast<double>(number);
    // 1,234 gives 1.23K, 45,600 gives 46K and 2,600,000 gives 3M. Negative numbers take this first
    // branch and print in full.
    if (number < 1'000) return fmt::format("{}", number);
    if (number < 10'000) return fmt::format("{:.2f}K", n / 1'000);
    if (number < 1'000'000) return fmt::format("{:.0f}K", n / 1'000);
    if (number < 1'000'000'000) return fmt::format("{:.0f}M", n / 1'000'000);
    return fmt::format("{:.0f}B", n / 1'000'000'000);
}

// A countdown past its end shows zero rather than negative parts.
std::string Utils::TimeFormatText(TimeSpan span) {
    if (span < TimeSpan::Zero()) span = TimeSpan::Zero();
    // Shows the largest unit and the next: 26 hours 30 minutes gives "1d 2h".
    if (span.Days() >= 1) return fmt::format("{}d {}h", span.Days(), span.Hours());
    if (span.Hours() >= 1) return fmt::format("{}h {}m", span.Hours(), span.Minutes());
    return fmt::format("{}m {}s", span.Minutes(), span.Seconds());
}

std::string Utils::TimeFormat(TimeSpan span) {
    if (span < TimeSpan::Zero()) span = TimeSpan::Zero();
    // Hours are counted from ticks so that days fold into them: 1 day 02:03:04 gives "26:03:04",
    // where Hours() would give 2.
    const int64_t totalHours = span.Ticks() / TimeSpan::TicksPerHour;
    if (totalHours < 1) return fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds());
    return fmt::format("{:02}:{:02}:{:02}", totalHours, span.Minutes(), span.Seconds());
}

std::string Utils::RamLabelFor(int megabytes) {
    struct Step {
        int upTo;
        const char* label;
    };
    static constexpr Step kSteps[] = {{1024, "1GB"}, {1536, "1.5GB"}, {2048, "2GB"},  {3072, "3GB"},
                                      {4096, "4GB"}, {6144, "6GB"},   {8192, "8GB"},  {10240, "10GB"},
                                      {12288, "12GB"}};
    // The first step that is large enough wins, so the table must stay ascending: 3500 gives
    // "4GB", and 12289 falls through to "12+GB".
    for (const Step& s : kSteps)
        if (megabytes <= s.upTo) return s.label;
    return "12+GB";
}

std::string Utils::GetDeviceRamLabel() { return RamLabelFor(engine::Device::SystemMemorySize()); }

void Utils::ShakeCamera(engine::Transform* target, engine::Vector3 shakeDirection, float duration, float strength,
                        float frequency) {
    // The negated comparison refuses NaN as well as zero and negatives.
    if (!target || !(frequency > 0)) return;
    const float length = shakeDirection.Length();
    const engine::Vector3 direction = length > 1e-5f ? shakeDirection / length : engine::Vector3{};
    // Short shakes are weaker: 1 second at strength 4 gives 2, and from 2 seconds on the full
    // strength applies.
    const float amplitude = std::min(std::max(duration * 0.5f, 0.0f), 1.0f) * strength;
    engine::Ref<engine::Transform> ref(target);
    // The tween lasts duration / (2 * frequency): 1 second at frequency 2 runs for 0.25. The
    // target may go away meanwhile, so both accessors check the reference.
    engine::Tweens()
        .Shake([ref] { return ref ? ref->position() : engine::Vector3{}; },
               [ref](engine::Vector3 p) {
                   if (ref) ref->set_position(p);
               },
               duration / (2 * frequency), direction * amplitude, 10, 90, true)
        .SetTarget(target, [ref] { return static_cast<bool>(ref); });
}
