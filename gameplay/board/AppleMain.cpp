/*
 * Turns the first touch of a knife's cutter into a cut apple. Awake and Start fill in references
 * left unset, and the trigger handler does the rest in one call: it counts the apple, hides the
 * sprite and starts the splash. The object then lives on for kLifeAfterCut seconds, so the splash
 * has time to show.
 */
#include "gameplay/board/AppleMain.h"

#include "core/GameManager.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

void AppleMain::Awake() {
    if (!circleCollider2D) circleCollider2D = engine::Ref<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
}

void AppleMain::Start() {
    if (!rb) rb = engine::Ref<engine::Rigidbody2D>(GetComponentInChildren<engine::Rigidbody2D>(true));
    if (rb) rb->set_isKinematic(true);
}

// The grow tween started by Circle::SpawnApple may still be running on this transform.
void AppleMain::OnDisable() { engine::DOKill(transform()); }

void AppleMain::OnTriggerEnter2D(engine::Collider2D* other) {
    // One cut per apple, however many overlaps the same step reports.
    if (cut_ || !other || !other->CompareTag(Knife::kAppleCutTag)) return;
    cut_ = true;
    if (circleCollider2D) circleCollider2D->set_enabled(false);
    // Leaves the board with its world pose kept, so the splash neither turns with the board nor is
    // among the children flung when it breaks.
    transform()->SetParent(nullptr, true);
    GameManager::set_Apple(GameManager::Apple() + 1);
    if (Sprite) Sprite->set_enabled(false);
    if (splatApple) splatApple->Play();
    gameplay::PlaySound(AudioType::AppleCut, 1);
    engine::Destroy(gameObject(), kLifeAfterCut);
}
