#pragma once
// Layout sizes. An element reports min / preferred / flexible sizes per axis (a negative
// value means "no opinion"); the highest layoutPriority with an opinion wins, ties take the
// largest value. Graphics report their preferred sizes at priority 0 (text, sprite size).
#include <cstddef>

#include "platform/engine/Component.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that sets rect sizes and positions: layout groups (their children) and fitters
// (their own rect; these run first on an object).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
    // Changes whenever a setting that affects the layout changes (layout skips unchanged trees).
    virtual size_t SettingsHash() const = 0;
};

// Overrides the sizes of its object; ignoreLayout takes the object out of its parent's group.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignore_; }
    void set_ignoreLayout(bool v) { ignore_ = v; }
    float minWidth() const override { return v_[0]; }
    float minHeight() const override { return v_[1]; }
    float preferredWidth() const override { return v_[2]; }
    float preferredHeight() const override { return v_[3]; }
    float flexibleWidth() const override { return v_[4]; }
    float flexibleHeight() const override { return v_[5]; }
    int layoutPriority() const override { return priority_; }
    void set_minWidth(float v) { v_[0] = v; }
    void set_minHeight(float v) { v_[1] = v; }
    void set_preferredWidth(float v) { v_[2] = v; }
    void set_preferredHeight(float v) { v_[3] = v; }
    void set_flexibleWidth(float v) { v_[4] = v; }
    void set_flexibleHeight(float v) { v_[5] = v; }
    void set_layoutPriority(int p) { priority_ = p; }

    size_t SettingsHash() const;

private:
    bool ignore_ = false;
    float v_[6] = {-1, -1, -1, -1, -1, -1};
    int priority_ = 1;
};

}  // namespace engine
