/*
 * Converts between hex texts and engine colours, applies gradients and sizes to game objects, and
 * passes package queries and launches on to PackageManager. The record form of SetGradient calls
 * the long form, which parses both texts through ColorHexToRGB, so a bad colour in the data falls
 * back to a default and does not stop the painting.
 */
#include "CrossPromotion/CrossProUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "CrossPromotion/CrossProRecords.h"
#include "core/utils/GeneralFunction.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/GradientEffect.h"
#include "platform/services/android/PackageManager.h"

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

// The length picks the form: 3 or 4 characters give one digit per channel, 6 or 8 give two. In the
// short form hi and lo read the same digit, so "F80" becomes 255, 136 and 0 before the division by
// 255. A leading "#" fails either on the length or in HexDigit.
engine::Color CrossProUtils::ColorHexToRGB(std::string_view value, engine::Color defaultColor) {
    const size_t n = value.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return defaultColor;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1 and stays there when the text has only three channels.
    float out[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < channels; ++i) {
        std::optional<int> hi = HexDigit(value[shortForm ? i : 2 * i]);
        std::optional<int> lo = HexDigit(value[shortForm ? i : 2 * i + 1]);
        if (!hi || !lo) return defaultColor;
        out[i] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
    }
    return engine::Color(out[0], out[1], out[2], out[3]);
}

std::string CrossProUtils::ColorRGBToHex(engine::Color value) {
    // Clamping keeps each channel at two digits, and rounding instead of cutting lets a parsed
    // colour return to its own digits: 0.5 gives 127.5, then 128, written 80.
    auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(value.r), byte(value.g), byte(value.b));
}

void CrossProUtils::SetGradient(engine::GameObject* image, const std::string& firstColor,
                                engine::Color firstDefaultColor, const std::string& secondColor,
                                engine::Color secondDefaultColor, float angle, float offset) {
    if (!image) return;
    auto* gradient = image->GetComponent<engine::GradientEffect>();
    if (!gradient) gradient = image->AddComponent<engine::GradientEffect>();
    gradient->set_topColor(ColorHexToRGB(firstColor, firstDefaultColor));
    gradient->set_bottomColor(ColorHexToRGB(secondColor, secondDefaultColor));
    gradient->SetAngle(angle, offset);
}

void CrossProUtils::SetGradient(engine::GameObject* image, const BgGradient& gradient) {
    SetGradient(image, gradient.At(0), engine::Color::white(), gradient.At(1), engine::Color::white(), gradient.angle,
                gradient.offset);
}

void CrossProUtils::SetSize(engine::Transform* t, const std::vector<int>& size) {
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    // The cast gives null for a null t as well as for a plain Transform. The length test must come
    // before size[0] and size[1] are read.
    if (!rect || size.size() < 2 || size[0] <= 0 || size[1] <= 0) return;
    rect->set_sizeDelta({static_cast<float>(size[0]), static_cast<float>(size[1])});
}

bool CrossProUtils::IsAppInstalled(const std::string& bundleID) {
    engine::Log::Info(" ********LaunchOtherApp ");
    return engine::services::PackageManager::Instance().IsInstalled(bundleID);
}

void CrossProUtils::LaunchApp(const std::string& packageName) {
    if (!engine::services::PackageManager::Instance().LaunchApp(packageName))
        engine::Log::Warning("Cannot launch " + packageName);
}

void CrossProUtils::CheckMenuTweenUI(engine::GameObject* game, bool isActive) { ShowWithMenuAnimation(game, isActive); }
