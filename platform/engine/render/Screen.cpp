/*
 * Takes the view size from SetSize if it was called, else from the device, else from the
 * reference. SetSize stores both sides or neither and DeviceKnown needs both, so width and height
 * come from the same source.
 */
#include "platform/engine/render/Screen.h"

#include "platform/engine/Device.h"

namespace engine {

namespace {
int setWidth = 0, setHeight = 0;
constexpr int kReferenceWidth = 1080, kReferenceHeight = 1920;

bool DeviceKnown() { return Device::ScreenWidth() > 0 && Device::ScreenHeight() > 0; }
}  // namespace

int Screen::width() {
    if (setWidth > 0) return setWidth;
    return DeviceKnown() ? Device::ScreenWidth() : kReferenceWidth;
}

int Screen::height() {
    if (setHeight > 0) return setHeight;
    return DeviceKnown() ? Device::ScreenHeight() : kReferenceHeight;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    setWidth = width;
    setHeight = height;
}

void Screen::Reset() { setWidth = setHeight = 0; }

}  // namespace engine
