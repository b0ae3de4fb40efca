#pragma once
// One fruit of the fruit mode's ring: it takes a weighted kind when it is set, slides right
// with the ring and, cut or exploded, hides until it wraps round and is set anew. Its
// collider is off while it is hidden, so a knife passes a cut fruit or a spent bomb.
#include <memory>

#include "gameplay/fruit/FruitData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine
class FruitGamePlayManager;
class Knife;

class Fruit : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int index = 0;
    engine::Ref<Knife> _knife;
    std::shared_ptr<engine::Sprite> _particleImage;
    FruitGradient _gradient;
    engine::Vector3 _vector3;
    engine::Ref<FruitGamePlayManager> _fruitGamePlayManager;
    engine::Ref<engine::Collider2D> _collider;

    void Awake() override;

    // Shows the fruit with a newly drawn kind.
    void SetFruit();
    // One physics step toward the right edge, without overshooting it.
    void Move(float step);
    // Past the right edge: back in line behind the leftmost fruit, set anew. True when it wrapped.
    bool Wrap();
    void ShowSplash();
    void OnKnifeHit(Knife* knife);
    void OnBombHit(Knife* knife);

    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    std::shared_ptr<engine::Sprite> GetSprite() const;
    // Shown = not yet cut or exploded since it was last set.
    bool IsShown() const;
    const std::shared_ptr<FruitData>& Kind() const { return kind_; }

private:
    void Hide(Knife* knife);

    std::shared_ptr<FruitData> kind_;
};
