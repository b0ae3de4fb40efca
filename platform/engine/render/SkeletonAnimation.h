#pragma once
// A skeleton in the world: one picture posed by its AnimationState.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/render/AnimationState.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/Transform.h"

namespace engine {

// The skeleton's tint.
class Skeleton {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetToSetupPose() {}

private:
    Color color_ = Color::white();
};

// Shared by the world and the UI skeleton: picture, state, time scale, starting animation.
class SkeletonPlayer {
public:
    const std::shared_ptr<Sprite>& picture() const { return picture_; }
    void set_picture(std::shared_ptr<Sprite> s) { picture_ = std::move(s); }
    void set_picture(const std::string& spriteName);
    AnimationState& state() { return state_; }
    Skeleton& skeleton() { return skeleton_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float v) { timeScale_ = v; }
    // Played looping on track 0 when initialised (empty: none).
    const std::string& startingAnimation() const { return starting_; }
    void set_startingAnimation(std::string name, bool loop = true) { starting_ = std::move(name); startingLoop_ = loop; }
    // Clears the tracks and the tint's pose and starts the starting animation again.
    void Initialize(bool overwrite = true);
    void Tick(float dt) { state_.Update(dt * timeScale_); }
    // Advance with unscaled time (plays while the game is paused).
    bool unscaledTime = false;
    // Local placement of the picture for the current pose (pose units = local units).
    Matrix2D PoseMatrix() const;
    // Picture colour: tint times the pose's alpha.
    Color PoseColor(Color tint) const;

protected:
    std::shared_ptr<Sprite> picture_;
    AnimationState state_;
    Skeleton skeleton_;
    float timeScale_ = 1;
    std::string starting_;
    bool startingLoop_ = true;
};

class SkeletonAnimation : public Renderer, public SkeletonPlayer {
public:
    void Awake() override { Initialize(); }
    void Update() override;
    void Draw(DrawList& list, const Affine2D& worldToPixels) override;
    Rect bounds() const override;
};

}  // namespace engine
