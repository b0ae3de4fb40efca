/*
 * Sets a rectangle's bottom inset when enabled and again whenever UpdateCanvas is raised, until
 * disabled.
 */
#include "core/ui/CanvasAdjustment.h"

#include "ads/AdsManager.h"

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void CanvasAdjustment::OnEnable() {
    _rect = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    ApplySpacing();
    EventHandler::UpdateCanvas.Add(this, &CanvasAdjustment::ApplySpacing);
}

void CanvasAdjustment::OnDisable() { EventHandler::UpdateCanvas.Remove(this); }

void CanvasAdjustment::ApplySpacing() {
    if (!_rect) return;
    const bool bannerHidden = AdsManager::BannerHidden();
    // Either condition alone drops the inset to 0.
    const float spacing = GameData::TemRemoveAd() || bannerHidden ? 0.0f : bottomSpacing;
    // The x part is written too, so a left offset set in the scene is replaced by 0.
    _rect->set_offsetMin({0, spacing});
}
