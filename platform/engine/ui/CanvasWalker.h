#pragma once
// Walks a canvas subtree in draw order (parents before children, siblings in order), with
// the transform, group alpha and clip in effect at each object. Inactive objects and nested
// canvases that sort themselves are skipped. Shared by the render pass and hit ordering.
#include <functional>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Affine2D.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

struct UINode {
    GameObject* go = nullptr;
    Matrix2D localToWorld;
    Affine2D worldToPixels;        // the canvas's world space -> backend pixels
    Affine2D localToScreen;        // local UI space (y up) -> backend pixels (y down)
    float alpha = 1;               // canvas-group product
    std::optional<Rect> clip;      // backend pixels; nullopt = unclipped
    std::optional<Rect> outerClip; // the clip outside the nearest enclosing mask
};

void WalkCanvas(Canvas& canvas, const std::function<void(const UINode&)>& visit);

}  // namespace engine
