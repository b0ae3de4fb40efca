/*
 * Eases a running average toward each unscaled frame time, a tenth of the gap per frame, and
 * writes its inverse to a label as a whole number; with isShowFPS off it does neither.
 */
#include "core/quality/FPSCounterManager.h"

#include "ads/AdsManager.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"

namespace {
constexpr float kSmoothing = 0.1f;
constexpr float kShortestFrame = 1e-4f;  // 10000 fps; anything shorter reads as no time at all
}  // namespace

void FPSCounterManager::Awake() {
    Singleton<FPSCounterManager>::Awake();
    if (removingSelf()) return;
    engine::Transform* self = transform();
    if (self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(isShowFPS);
    const bool testMode = AdsManager::TestMode();
    gameObject()->SetActive(testMode);
}

void FPSCounterManager::Update() {
    if (!isShowFPS) return;
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * kSmoothing;
    std::string label = Label(_deltaTime);
    if (!label.empty() && fpsText) fpsText->set_text(std::move(label));
}

std::string FPSCounterManager::Label(float frameTime) {
    // Written as a negated >= so that NaN is refused too and the division never sees zero. A frame
    // time of 0.016 gives 62.5, which rounds up to "63 FPS".
    if (!(frameTime >= kShortestFrame)) return {};
    return std::to_string(static_cast<int>(std::ceil(1.0f / frameTime))) + " FPS";
}
