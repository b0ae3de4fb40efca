/*
 * Places two eyes on circular arcs by turning a 0 to 1 value into an angle.
 */
#include "core/ui/CuteKnife.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Transform.h"

engine::Vector2 CuteKnife::UpdateEyePositions(float value, engine::Vector2 arcCenter) const {
    const float t = std::clamp(value, 0.0f, 1.0f);
    // With the defaults 180 and 0, t = 0.5 gives 90 degrees, which puts the eye at arcCenter plus
    // (0, 7.5).
    const float radians = (startAngle + t * (endAngle - startAngle)) * std::numbers::pi_v<float> / 180.0f;
    return {arcCenter.x + arcRadius * std::cos(radians), arcCenter.y + arcRadius * std::sin(radians)};
}

void CuteKnife::UpdateEyePositions(float value) {
    if (leftEye) leftEye->set_anchoredPosition(UpdateEyePositions(value, leftArc));
    if (rightEye) rightEye->set_anchoredPosition(UpdateEyePositions(value, rightArc));
}
