/*
 * Simulates short-lived particles and draws them as textured quads. Update feeds the frame's delta
 * to Simulate, which ages and moves the live particles, emits new ones from bursts and a steady
 * rate, then checks whether the run has ended. playing_ lasts until the final particle is gone,
 * emitting_ only while new ones may appear, and finishPending_ makes the stop action fire once per
 * run.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// A constant range draws no random number, so making a setting a range changes the sequence that
// later draws receive.
float Pick(MinMax m) { return m.min == m.max ? m.min : Random::Range(m.min, m.max); }

Vector2 Direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }
}  // namespace

void ParticleSystem::SetSprite(const std::string& name) { sprite_ = SpriteRegistry::Get(name); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Children are handled before the check on playing_, so they start even if this system is
        // already running. Passing false keeps them from walking their own subtrees again.
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Play(false);
    }
    if (playing_) return;  // already running: as the original engine, no restart
    // Only the run's clock and emission state are reset; particles still alive from a stopped run
    // carry on.
    time_ = 0;
    rateAccumulator_ = 0;
    nextBurst_ = 0;
    playing_ = emitting_ = finishPending_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Stop(false);
    }
    playing_ = emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 origin = transform()->position();
    Particle p;
    float angle;
    Vector2 offset;
    if (shape == ParticleShape::Cone) {
        float up = transform()->rotationZ() + 90;
        angle = up + Random::Range(-coneAngle, coneAngle);
        // up - 90 is the object's own x axis, so cone particles start on a line of length 2 x
        // radius across the emitter.
        offset = Direction(up - 90) * Random::Range(-radius, radius);
    } else {
        angle = Random::Range(0.0f, 360.0f);
        // The square root spreads points evenly over the disc; without it they would crowd the
        // centre. A draw of 0.25 lands at half the radius.
        offset = Direction(angle) * (radius * std::sqrt(Random::value()));
    }
    p.position = Vector2{origin.x, origin.y} + offset;
    p.velocity = Direction(angle) * Pick(startSpeed);
    // The lower limit keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.color = Color::Lerp(startColorA, startColorB, Random::value());
    particles_.push_back(p);
}

void ParticleSystem::StepParticles(float dt) {
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removal comes after the ageing loop, so the vector is not changed while it is being walked.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Emission(float dt) {
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Emit(bursts[nextBurst_++].count);
    // The fraction carries over between frames. At 30 per second and steps of 0.02 the sum is 0.6,
    // emitting none, then 1.2, emitting one and keeping 0.2.
    rateAccumulator_ += rateOverTime * dt;
    int n = static_cast<int>(rateAccumulator_);
    rateAccumulator_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Existing particles move before new ones spawn, so a newborn is first drawn at age 0 at its
    // spawn point.
    StepParticles(dt);
    if (emitting_) {
        time_ += dt;
        // Runs before the duration check, so a step that overshoots the end still fires the bursts
        // it passed.
        Emission(dt);
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overshoot so loops don't drift: 1.05 with duration 1 continues at
                // 0.05. The floor avoids a modulo by zero.
                time_ = std::fmod(time_, std::max(0.001f, duration));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (playing_ || !particles_.empty() || !finishPending_) return;
    // Cleared before acting, so later frames do not repeat the action.
    finishPending_ = false;
    switch (stopAction) {
        case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleStopAction::Destroy: engine::Destroy(gameObject()); break;
        case ParticleStopAction::None: break;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Dropping finishPending_ means that disabling the object mid-run does not trigger the stop
    // action.
    playing_ = emitting_ = finishPending_ = false;
    particles_.clear();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Draw(DrawList& list, const Affine2D& worldToPixels) {
    if (particles_.empty()) return;
    list.SetTransform(worldToPixels);
    const Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
    Rect uv = sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1};
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size shrinks or grows linearly with age: size 2 with endSizeFactor 0 has a half extent
        // of 0.5 at mid-life.
        float half = p.size * math::Lerp(1.0f, endSizeFactor, t) / 2;
        Color c = p.color;
        if (fadeOut) c.a *= 1 - t;
        // Corners in world space (y up): top-left, top-right, bottom-right, bottom-left.
        float cs = std::cos(p.rotation * kDeg2Rad), sn = std::sin(p.rotation * kDeg2Rad);
        auto at = [&](float x, float y) { return p.position + Vector2{x * cs - y * sn, x * sn + y * cs}; };
        list.AddQuad(tex, {at(-half, half), at(half, half), at(half, -half), at(-half, -half)}, uv, c);
    }
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    Vector2 lo = particles_[0].position, hi = lo;
    for (const Particle& p : particles_) {
        float h = p.size / 2;
        lo = {std::min(lo.x, p.position.x - h), std::min(lo.y, p.position.y - h)};
        hi = {std::max(hi.x, p.position.x + h), std::max(hi.y, p.position.y + h)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
