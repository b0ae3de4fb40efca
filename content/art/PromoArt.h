#pragma once
// Art of the promotion and more-games screens: the placeholder shown while a logo or video
// loads, the white button and card shapes that the data tint with gradients, and the app
// logos the sample catalogue points at (served from a local cache in tests and demos).
#include "platform/engine/render/Texture.h"

namespace content::art {

// "promo/placeholder", "promo/card", "promo/button", "promo/spinner".
void RegisterPromoArt();

inline constexpr int kPromoLogoStyles = 6;
// A square app icon of one of the styles (any index wraps), size x size pixels.
engine::Texture PaintAppLogo(int style, int size);

}  // namespace content::art
