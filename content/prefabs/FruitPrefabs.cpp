// The ring fruit, target tile and cut-effect templates of the fruit mode.
#include "content/prefabs/FruitPrefabs.h"

#include <string>

#include "content/ui/UiKit.h"
#include "core/containers/PoolObject.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitEffects.h"
#include "gameplay/fruit/FruitTargetItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

// Adds a particle system that emits count particles at time 0 and returns it, so that a caller can
// override the shared defaults afterwards. RegisterCut changes the lifetime, spin and fading;
// RegisterBombBlast changes the sprite and colours.
engine::ParticleSystem* Burst(GameObject* go, int count, engine::MinMax speed, engine::MinMax size, float gravity) {
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->SetSprite("fruit/drop");
    system->duration = 0.5f;
    // Creating the object shows nothing yet; the system has to be started by whoever uses the
    // effect.
    system->playOnAwake = false;
    system->bursts = {{0, count}};
    system->startLifetime = {0.5f, 0.8f};
    system->startSpeed = speed;
    system->startSize = size;
    system->gravityModifier = gravity;
    system->radius = 0.1f;
    system->startRotation = {0, 360};
    system->set_sortingOrder(kFruitEffectOrder);
    return system;
}

void RegisterFruit() {
    engine::Prefab::Register(kFruitTemplate, [] {
        GameObject* go = GameObject::Create(kFruitTemplate);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        // Kinematic and without gravity, so a fruit stays where code puts it instead of falling or
        // being pushed by contacts.
        body->set_bodyType(engine::RigidbodyType2D::Kinematic);
        body->set_gravityScale(0);
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        collider->set_radius(kFruitRadius);
        // A trigger reports the overlap with a knife without stopping or deflecting it.
        collider->set_isTrigger(true);
        // The picture sits on a child, so it can be moved, scaled or hidden without touching the
        // body and collider on the root.
        GameObject* look = GameObject::Create("Sprite", go->transform());
        auto* sprite = look->AddComponent<engine::SpriteRenderer>();
        sprite->set_sprite("fruit/orange");
        sprite->set_sortingOrder(kFruitOrder);
        auto* fruit = go->AddComponent<Fruit>();
        fruit->spriteRenderer = Ref<engine::SpriteRenderer>(sprite);
        fruit->_collider = Ref<engine::Collider2D>(collider);
        return go;
    });
}

// Builds a tile with the fruit's picture on the left and its count on the right. The picture and
// count are placeholders here; FruitTargetItem gets references to both so they can be set per
// target.
void RegisterTile() {
    engine::Prefab::Register(kFruitTileTemplate, [] {
        GameObject* go = GameObject::CreateUI(kFruitTileTemplate);
        go->rectTransform()->set_sizeDelta({220, 110});
        auto* back = go->AddComponent<engine::Image>();
        back->set_sprite("ui/panel_dark");
        back->set_color(Color(1, 1, 1, 0.45f));
        back->set_raycastTarget(false);
        // Offsets are from the tile's middle: the picture covers x -100 to -10 and the count -15
        // to 105, which fits the 220 wide tile (-110 to 110).
        engine::Image* picture = ui::Picture(go->transform(), "Image", "fruit/orange", {90, 90}, {-55, 0});
        picture->set_raycastTarget(false);
        engine::Text* count = ui::PlainLabel(go->transform(), "Count", "X 0", {120, 80}, {45, 0}, 50);
        auto* tile = go->AddComponent<FruitTargetItem>();
        tile->image = Ref<engine::Image>(picture);
        tile->count = Ref<engine::Text>(count);
        return go;
    });
}

// Builds the cut effect from three particle systems on child objects: two flying pieces, listed in
// particleSystem in creation order, and a spray of juice in splash.
void RegisterCut() {
    engine::Prefab::Register(kFruitCutTemplate, [] {
        GameObject* go = GameObject::Create(kFruitCutTemplate);
        auto* cut = go->AddComponent<FruitParticle>();
        for (int i = 0; i < 2; ++i) {
            GameObject* piece = GameObject::Create("Piece" + std::to_string(i), go->transform());
            // One particle per system, so each piece can be given its own picture. Equal size
            // bounds keep both pieces the same size, 0.6.
            engine::ParticleSystem* system = Burst(piece, 1, {2.0f, 3.5f}, {0.6f, 0.6f}, 1.6f);
            // The pieces stay solid until their lifetime ends, while the juice keeps the default
            // fading.
            system->fadeOut = false;
            system->angularVelocity = {-540, 540};
            // Replaces the 0.5 to 0.8 seconds set by Burst, so the pieces stay in view a little
            // longer than most juice drops.
            system->startLifetime = {0.7f, 0.9f};
            cut->particleSystem.emplace_back(system);
        }
        GameObject* juice = GameObject::Create("Juice", go->transform());
        cut->splash = Ref<engine::ParticleSystem>(Burst(juice, 14, {2, 5}, {0.08f, 0.18f}, 1.2f));
        return go;
    });
}

// Builds the stain a cut leaves: a single still sprite, with the list of pictures it may show held
// by FruitSplash.
void RegisterSplash() {
    engine::Prefab::Register(kFruitSplashTemplate, [] {
        GameObject* go = GameObject::Create(kFruitSplashTemplate);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->set_sortingOrder(kFruitStainOrder);
        auto* stain = go->AddComponent<FruitSplash>();
        stain->spriteRenderer = Ref<engine::SpriteRenderer>(sprite);
        // Loads fruit/splash0, fruit/splash1 and fruit/splash2; a further picture needs a higher
        // loop bound as well as the asset.
        for (int k = 0; k < 3; ++k) stain->sprites.push_back(engine::SpriteRegistry::Get("fruit/splash" + std::to_string(k)));
        // Gives the renderer a valid picture before any other is chosen. front() needs a filled
        // list, which the loop above guarantees.
        sprite->set_sprite(stain->sprites.front());
        return go;
    });
}

void RegisterBombBlast() {
    engine::Prefab::Register(kBombBlastTemplate, [] {
        GameObject* go = GameObject::Create(kBombBlastTemplate);
        engine::ParticleSystem* fire = Burst(go, 26, {3, 8}, {0.2f, 0.5f}, 0.3f);
        fire->SetSprite("fx/spark");
        fire->startColorA = Color(1, 0.82f, 0.25f, 1);
        fire->startColorB = Color(1, 0.36f, 0.12f, 1);
        // The finished blast is switched off, not destroyed, so that the pool can hand the same
        // object out again.
        fire->stopAction = engine::ParticleStopAction::Disable;
        go->AddComponent<PoolObject>();
        return go;
    });
}

}  // namespace

void RegisterFruitPrefabs() {
    // The fruit template is registered first and stands for all five, so a second call changes
    // nothing.
    if (engine::Prefab::Has(kFruitTemplate)) return;
    RegisterFruit();
    RegisterTile();
    RegisterCut();
    RegisterSplash();
    RegisterBombBlast();
}

}  // namespace content
