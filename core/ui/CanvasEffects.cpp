/*
 * Chooses a canvas scaler's match value from the canvas's shape, falling back to the screen's
 * size, and looks up the components of background pictures.
 */
#include "core/ui/CanvasEffects.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GradientEffect.h"
#include "platform/engine/ui/Image.h"

float SetCanvas::MatchFor(float width, float height) {
    if (height <= 0) return 1;
    // 1080 x 1920 gives exactly 0.5625 and so 1; the taller 1080 x 2400 gives 0.45 and so 0.5.
    return width / height >= kReferenceRatio ? 1.0f : 0.5f;
}

void SetCanvas::Awake() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    engine::Vector2 size{};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) size = rect->size();
    // A canvas not laid out yet has no size; the screen has the same shape.
    if (size.x <= 0 || size.y <= 0) {
        size = {static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight())};
    }
    scaler->set_matchWidthOrHeight(MatchFor(size.x, size.y));
}

void BackgroundLook::Awake() {
    _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    _gradient = engine::Ref<engine::GradientEffect>(GetComponent<engine::GradientEffect>());
}
