#pragma once
// Canvas-level adjustments: the cut-out image, the scaler match for tall screens, and the
// picture holders whose looks stay as the scene set them.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Mask.h"

namespace engine {
class GradientEffect;
class Image;
}  // namespace engine

// Cuts a hole where a mask is drawn (the engine's cut-out image).
class CutoutMaskCustom : public engine::CutoutMask {};

// Screens 9:16 or wider match the reference height; taller ones split the difference.
class SetCanvas : public engine::Behaviour {
public:
    static constexpr float kReferenceRatio = 0.5625f;

    void Awake() override;
    static float MatchFor(float width, float height);
};

// Background pictures that only look up their parts; their colours come from the scene.
class BackgroundLook : public engine::Behaviour {
public:
    void Awake() override;

protected:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GradientEffect> _gradient;
};

class BgColorChange : public BackgroundLook {
public:
    bool changeGradient = false;
    bool changeWithGradient = false;
    engine::Ref<engine::Image> secondImage;
    float secondImageAlpha = 150;
};

class PopupBgChange : public BackgroundLook {
public:
    engine::Ref<engine::Image> border;
    engine::Ref<engine::Image> secondImage;
    bool changeGradient = false;
    bool changeWithGradientBorder = false;
    float secondImageAlpha = 200;
};
