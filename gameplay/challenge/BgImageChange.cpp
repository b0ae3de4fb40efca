/*
 * Picks one sprite by the selected challenge's number and puts it on the image or sprite renderer
 * of its own object, leaving the existing picture when there is no manager or sprite.
 */
#include "gameplay/challenge/BgImageChange.h"

#include <memory>

#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"

void BgImageChange::Start() {
    const ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance();
    if (!manager) return;
    // Challenges count from 1, so challenge 1 reads entry 0.
    const size_t n = static_cast<size_t>(ChallengeGamePlayManager::SelectedChallenge() - 1);
    const std::shared_ptr<engine::Sprite>& sprite = forGameOver ? manager->challengeSprite[n] : manager->bgSprite[n];
    if (!sprite) return;
    if (auto* image = GetComponent<engine::Image>()) image->set_sprite(sprite);
    if (auto* world = GetComponent<engine::SpriteRenderer>()) world->set_sprite(sprite);
}
