#pragma once
// Sizes its own rect to the min or preferred size of what is on it (a layout group, a text),
// per axis, keeping the anchors.
#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }
    size_t SettingsHash() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
