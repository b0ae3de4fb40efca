#pragma once
// The short-lived overlays every scene can show: the toast banner, the positioned toast,
// the waiting overlay with its break variant, the frame counter, and the in-run pop-up text.
// Templates: "Toast", "Toasty", "LoadingPanel", "FPSCounter", "PraiseText".
namespace engine {
class Transform;
}

namespace content::ui {

// Registers the templates above; safe to call more than once.
void RegisterOverlayTemplates();
// Puts the toasts, the waiting overlay and the frame counter on top of canvas (the popup
// layer, so they are over every popup and kept across scenes).
void AddOverlays(engine::Transform* canvas);

}  // namespace content::ui
