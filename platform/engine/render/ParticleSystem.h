#pragma once
// A small particle emitter, simulated in world space (or in canvas space under a canvas) and
// drawn as sprites. Random draws come from engine::Random, so a seed replays an effect.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the run
    int count = 10;
};

enum class ParticleShape { Circle, Cone };
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, angularVelocity = 0;
        Color color;
    };

    // Main settings (public like editor fields).
    float duration = 1;             // one run
    bool loop = false;
    bool playOnAwake = true;        // plays whenever the object is enabled
    MinMax startLifetime{1};
    MinMax startSpeed{5};
    MinMax startSize{1};
    MinMax startRotation{0};        // degrees
    MinMax angularVelocity{0};      // degrees per second
    float gravityModifier = 0;      // times 9.81 world units per second squared, downwards
    Color startColorA = Color::white();  // start colour: random between A and B
    Color startColorB = Color::white();
    bool fadeOut = true;            // alpha goes to 0 over each lifetime
    float endSizeFactor = 1;        // size at death, as a factor of the start size
    int maxParticles = 500;
    // Emission.
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    // Shape: circle (outwards from a disc of radius) or cone (within angle of the object's up).
    ParticleShape shape = ParticleShape::Circle;
    float radius = 0.1f;
    float coneAngle = 25;           // degrees either side
    ParticleStopAction stopAction = ParticleStopAction::None;

    void SetSprite(const std::string& name);
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }

    // Restarts the run (children's systems too when asked).
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives.
    void Stop(bool withChildren = true);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Still emitting or holding live particles.
    bool AnyAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by dt (Update uses the frame's scaled delta).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& list, const Affine2D& worldToPixels) override;
    Rect bounds() const override;

private:
    void Spawn();
    void StepParticles(float dt);
    void Emission(float dt);
    // Runs the stop action once the system has nothing left to show.
    void FinishIfDone();
    std::shared_ptr<Sprite> sprite_;
    std::vector<Particle> particles_;
    float time_ = 0;
    float rateAccumulator_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool finishPending_ = false;
};

}  // namespace engine
