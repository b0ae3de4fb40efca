#pragma once
// A skeleton on a canvas: its picture fills the rect (aspect kept), posed by the animation
// state; tinted by the graphic colour times the skeleton colour.
#include "platform/engine/render/SkeletonAnimation.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    void Awake() override { Initialize(); }
    void Update() override;
    void Populate(DrawContext& ctx) override;
};

}  // namespace engine
