/*
 * Throws three pieces upward and draws their 3D tumble with flat polygons. Gravity is one setting
 * for the whole physics world, so Awake saves it, StartAnimation replaces it and OnDisable puts it
 * back. Enabling starts the effect and disabling resets the pieces, which lets the same object be
 * shown again.
 */
#include "gameplay/board/BoardBreaking.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BreakPiece.h"
#include "platform/engine/render/PolygonRenderer.h"

using engine::RigidbodyConstraints;
using engine::Vector3;

void BoardBreaking::Awake() { _gravity = engine::Physics3D::gravity(); }

void BoardBreaking::OnEnable() {
    _defaultPos = transform()->position();
    StartAnimation();
}

void BoardBreaking::StartAnimation() {
    engine::Physics3D::set_gravity(_newGravity);
    const Vector3 directions[3] = {{0, 1, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    for (size_t i = 0; i < rb.size(); ++i) {
        engine::BreakPieceBody* piece = rb[i].get();
        if (!piece) continue;
        // Replaces the FreezeAll that OnDisable leaves behind, which would hold the piece in
        // place.
        piece->set_constraints(RigidbodyConstraints::FreezePositionZ);
        // With strength 6 the factor lies between 3 and 6, so the middle piece rises at 3 to 6 and
        // the side pieces get 1.5 to 3 on both axes.
        piece->set_velocity(directions[i] * engine::Random::Range(0.5f * strength, strength));
        const Vector3 torque{engine::Random::value(), engine::Random::value(), engine::Random::value()};
        piece->AddTorque(torque * strength, engine::ForceMode::Impulse);
    }
}

void BoardBreaking::OnDisable() {
    engine::Physics3D::set_gravity(_gravity);
    for (auto& piece : rb) {
        if (!piece) continue;
        piece->set_constraints(RigidbodyConstraints::FreezeAll);
        piece->set_velocity({});
        piece->set_angularVelocity({});
        piece->set_position(_defaultPos);
        piece->set_rotation(engine::Rotation3D{});
    }
}

void BoardBreaking::LateUpdate() {
    for (auto& piece : rb) {
        if (!piece) continue;
        auto* polygon = piece->GetComponent<engine::PolygonRenderer>();
        if (!polygon) continue;
        // The transform already turns the piece by its z angle; the projection adds the tilt.
        const engine::Rotation3D& r = piece->rotation();
        // Undoes the z turn that the transform applies: for a piece turned 90 degrees about z
        // alone, c is 0 and s is -1, and the tilt comes out as the identity.
        const float z = -piece->transform()->rotationZ() * engine::kDeg2Rad;
        const float c = std::cos(z), s = std::sin(z);
        engine::Matrix2D tilt;
        tilt.a = c * r.m[0][0] - s * r.m[1][0];
        tilt.b = s * r.m[0][0] + c * r.m[1][0];
        tilt.c = c * r.m[0][1] - s * r.m[1][1];
        tilt.d = s * r.m[0][1] + c * r.m[1][1];
        polygon->localProjection = tilt;
    }
}
