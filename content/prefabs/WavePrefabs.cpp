// The knife, apple, effect and counter-icon templates of the wave mode.
#include "content/prefabs/WavePrefabs.h"

#include "content/art/GameplayArt.h"
#include "core/GameManager.h"
#include "core/containers/PoolObject.h"
#include "gameplay/board/AppleMain.h"
#include "gameplay/knife/Knife.h"
#include "home/KnifeDataScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Shadow.h"

namespace content {

using engine::Color;
using engine::GameObject;

namespace {

// Sorting orders of the world: boards 0, knives and apples 1, effects above.
constexpr int kKnifeOrder = 1;
// Above kKnifeOrder, so bursts are drawn over knives and apples.
constexpr int kEffectOrder = 6;
// Knife colliders in the knife's own units (the tip is 1.26 above the pivot): the blade's
// box ends at the pivot, so a thrown knife stops with the fifth of its length above the
// pivot in the wood, as deep as knives placed with the board.
constexpr engine::Vector2 kBladeSize{0.6f, 2.6f};
// Half the blade's height below the pivot, so the box runs from y 0 down to -2.6.
constexpr engine::Vector2 kBladeOffset{0, -1.3f};
constexpr engine::Vector2 kHandleSize{0.45f, 2.9f};
// Runs from y -2.3 down to -5.2. It overlaps the lower 0.3 of the blade's box, so there is no gap
// between the two where another knife could slip through.
constexpr engine::Vector2 kHandleOffset{0, -3.75f};
constexpr engine::Vector2 kCutterSize{0.8f, 2.8f};
// Runs from y 1.26, exactly the tip, down to -1.54. Unlike the blade's box it includes the point,
// so an apple is cut as soon as the tip touches it. Moving the tip means changing this offset too.
constexpr engine::Vector2 kCutterOffset{0, -0.14f};
constexpr float kThrowImpulse = 40;
constexpr float kAppleRadius = 1.09f;

// The settings of one particle burst, filled in by position. The ranges life, speed and size share
// a type, so swapping two of them still compiles; keep the order. radius and spin come last
// because they have defaults and may be left out.
struct Burst {
    std::string sprite;
    int count;
    engine::MinMax life, speed, size;
    float gravity;
    Color a, b;
    float radius = 0.1f;
    engine::MinMax spin = {0};
};

// Copies a Burst onto a new particle system and returns it for further settings. With playOnAwake
// false the system waits to be started, as the apple's splat needs.
engine::ParticleSystem* AddBurst(GameObject* go, const Burst& burst, bool playOnAwake) {
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->SetSprite(burst.sprite);
    system->duration = 0.5f;
    system->playOnAwake = playOnAwake;
    system->bursts = {{0, burst.count}};
    system->startLifetime = burst.life;
    system->startSpeed = burst.speed;
    system->startSize = burst.size;
    system->gravityModifier = burst.gravity;
    system->startColorA = burst.a;
    system->startColorB = burst.b;
    system->radius = burst.radius;
    system->startRotation = {0, 360};
    system->angularVelocity = burst.spin;
    system->set_sortingOrder(kEffectOrder);
    return system;
}

// Registers a free-standing effect that starts when it is created and destroys itself when it
// ends, so the code that spawns it has nothing to clean up. Name and burst are copied into the
// builder, since the arguments are temporaries.
void Effect(const std::string& name, const Burst& burst) {
    engine::Prefab::Register(name, [name, burst] {
        GameObject* go = GameObject::Create(name);
        AddBurst(go, burst, true)->stopAction = engine::ParticleStopAction::Destroy;
        return go;
    });
}

void RegisterEffects() {
    Effect("HitParticle", {"fx/particle", 12, {0.3f, 0.6f}, {3, 7}, {0.18f, 0.34f}, 1.6f, Color(1, 0.88f, 0.66f, 1),
                           Color(0.86f, 0.62f, 0.36f, 1), 0.1f, {-360, 360}});
    // Radius 3.3 instead of the usual 0.1 spreads the particles over a wide circle, and zero
    // gravity lets them drift outwards instead of dropping. With no spin given, they keep their
    // random starting angle.
    Effect("SplashParticle", {"fx/particle", 18, {0.25f, 0.45f}, {1.0f, 2.5f}, {0.3f, 0.6f}, 0, Color(1, 1, 1, 0.55f),
                              Color(1, 0.93f, 0.8f, 0.4f), 3.3f});
    Effect("ClashParticle", {"fx/spark", 12, {0.25f, 0.5f}, {4, 9}, {0.35f, 0.8f}, 0.5f, Color(1, 0.95f, 0.6f, 1),
                             Color(1, 1, 1, 1), 0.1f, {-720, 720}});
}

// A thrown knife with the given picture; the generic template reads the equipped knife's.
void RegisterKnife(const std::string& templateName, const std::string& spriteName) {
    engine::Prefab::Register(templateName, [templateName, spriteName] {
        GameObject* go = GameObject::Create(templateName);
        go->set_tag(Knife::kKnifeTag);
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        // The equipped knife is looked up inside the builder, so the choice is read when the
        // builder runs and not when the template is registered.
        sprite->set_sprite(spriteName.empty() ? KnifeLookFor(GameManager::SelectedKnife()) : spriteName);
        sprite->set_sortingOrder(kKnifeOrder);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->set_bodyType(engine::RigidbodyType2D::Kinematic);
        body->set_gravityScale(0);
        body->set_freezeRotation(true);
        // A thrown knife can cover more than a collider's depth in one physics step; continuous
        // detection keeps it from passing through without a hit.
        body->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
        auto* blade = go->AddComponent<engine::BoxCollider2D>();
        blade->set_size(kBladeSize);
        blade->set_offset(kBladeOffset);
        // Both boxes start disabled, so a waiting knife touches nothing until they are enabled.
        // They are not handed to the Knife below, so code that needs them has to find them on this
        // object, where the blade is added before the handle.
        blade->set_enabled(false);
        auto* handle = go->AddComponent<engine::BoxCollider2D>();
        handle->set_size(kHandleSize);
        handle->set_offset(kHandleOffset);
        handle->set_enabled(false);
        // The cutter is a separate child with its own tag, so an apple can tell it from the solid
        // boxes of the knife. It is a trigger, so cutting does not slow the knife, and it is
        // inactive until switched on.
        GameObject* cutter = GameObject::Create("AppleCut", go->transform());
        cutter->set_tag(Knife::kAppleCutTag);
        auto* cut = cutter->AddComponent<engine::BoxCollider2D>();
        cut->set_size(kCutterSize);
        cut->set_offset(kCutterOffset);
        cut->set_isTrigger(true);
        cutter->SetActive(false);
        auto* knife = go->AddComponent<Knife>();
        knife->speed = kThrowImpulse;
        // Fetched by name, so the effect must be registered before a knife is built;
        // RegisterWavePrefabs registers the effects first.
        knife->gameOverParticle = engine::Prefab::Get("ClashParticle");
        knife->ghostKnife = engine::SpriteRegistry::Get("knife/ghost");
        knife->destroyerKnife = engine::SpriteRegistry::Get("knife/destroyer");
        return go;
    });
}

// Builds the apple with its picture and its splat on separate children, so the picture can be
// hidden while the splat is still playing. The root holds the kinematic body and the trigger that
// detects the cut.
void RegisterApple() {
    engine::Prefab::Register(kAppleTemplate, [] {
        GameObject* go = GameObject::Create(kAppleTemplate);
        go->set_tag(AppleMain::kAppleTag);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->set_bodyType(engine::RigidbodyType2D::Kinematic);
        body->set_gravityScale(0);
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        collider->set_radius(kAppleRadius);
        collider->set_isTrigger(true);
        GameObject* look = GameObject::Create("Sprite", go->transform());
        auto* sprite = look->AddComponent<engine::SpriteRenderer>();
        sprite->set_sprite("wave/apple");
        sprite->set_sortingOrder(kKnifeOrder);
        GameObject* splat = GameObject::Create("Splat", go->transform());
        engine::ParticleSystem* juice = AddBurst(splat, {"wave/drop", 14, {0.3f, 0.6f}, {2, 5}, {0.12f, 0.26f}, 1.5f,
                                                         Color(0.93f, 0.23f, 0.18f, 1), Color(1, 0.55f, 0.45f, 1)},
                                                 false);
        // The two halves are single particles parented to the splat. AppleMain receives only the
        // juice system, so the halves are reached through that parent. Equal size bounds keep them
        // the same size, and fading is off so they stay solid as they fall.
        for (const char* half : {"wave/apple_cut_left", "wave/apple_cut_right"}) {
            GameObject* piece = GameObject::Create(half, splat->transform());
            AddBurst(piece, {half, 1, {0.7f, 0.9f}, {2.5f, 4.5f}, {0.7f, 0.7f}, 2.5f, Color::white(), Color::white(), 0.1f,
                             {-540, 540}},
                     false)
                ->fadeOut = false;
        }
        auto* apple = go->AddComponent<AppleMain>();
        apple->splatApple = engine::Ref<engine::ParticleSystem>(juice);
        apple->Sprite = engine::Ref<engine::SpriteRenderer>(sprite);
        apple->rb = engine::Ref<engine::Rigidbody2D>(body);
        apple->circleCollider2D = engine::Ref<engine::CircleCollider2D>(collider);
        return go;
    });
}

// Builds one knife of the counter. The used state is a second image stretched over the icon and
// hidden at first, so spending a knife means activating that child instead of swapping sprites.
// PoolObject makes the icon reusable.
void RegisterKnifeIcon() {
    engine::Prefab::Register(kKnifeIconTemplate, [] {
        GameObject* go = GameObject::CreateUI(kKnifeIconTemplate);
        go->rectTransform()->set_sizeDelta({64, 64});
        auto* image = go->AddComponent<engine::Image>();
        image->set_sprite("hud/knife_icon");
        image->set_raycastTarget(false);
        auto* shadow = go->AddComponent<engine::Shadow>();
        shadow->set_effectColor(Color(0, 0, 0, 0.45f));
        shadow->set_effectDistance({3, -3});
        GameObject* used = GameObject::CreateUI("Used", go->transform());
        used->rectTransform()->Stretch();
        auto* mark = used->AddComponent<engine::Image>();
        mark->set_sprite("hud/knife_icon_used");
        mark->set_raycastTarget(false);
        used->SetActive(false);
        go->AddComponent<PoolObject>();
        return go;
    });
}

}  // namespace

// Goes through the items of each category and skips template names that already exist. This makes
// repeated calls harmless, and when two items share a name the first one met supplies the picture.
void RegisterCatalogueKnives() {
    for (const auto& [id, category] : KnifeDataScriptable::Instance()->categories)
        for (const KnifeItem& item : category->items)
            if (!engine::Prefab::Has(item.prefabName)) RegisterKnife(item.prefabName, item.spriteName);
}

// The knife template marks the whole set as registered. It comes before the catalogue so that a
// catalogue item of the same name cannot take its place and lose the look of the equipped knife.
void RegisterWavePrefabs() {
    if (engine::Prefab::Has(kKnifeTemplate)) return;
    RegisterEffects();
    RegisterKnife(kKnifeTemplate, {});
    RegisterCatalogueKnives();
    RegisterApple();
    RegisterKnifeIcon();
    RegisterBoardPrefabs();
}

}  // namespace content
