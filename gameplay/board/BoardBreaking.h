#pragma once
// The three-piece break shown where a cleared board was: the pieces fly apart under a
// stronger gravity while the effect is shown, and are put back when it hides.
#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class BreakPieceBody;
struct Material;
}  // namespace engine

class BoardBreaking : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::BreakPieceBody>, 3> rb;
    float strength = 6;
    std::shared_ptr<engine::Material> mat;
    engine::Vector3 _defaultPos{};
    engine::Vector3 _gravity{};
    engine::Vector3 _newGravity{0, -25, 0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Draws each piece as its 3D turn shows it, seen without perspective.
    void LateUpdate() override;

    void StartAnimation();
};
