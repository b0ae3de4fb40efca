#pragma once
// Children in a row (horizontal) or a column (vertical, from the top), separated by spacing.
// Along the main axis controlled children get min..preferred size by the space available,
// plus a share of the surplus by their flexible size (at least 1 each with force expand).
// Across it they fill the inner size (flexible) or take their preferred size.
#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    size_t SettingsHash() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                    float& min, float& preferred, float& flexible) const;
    bool vertical_;
};

}  // namespace engine
