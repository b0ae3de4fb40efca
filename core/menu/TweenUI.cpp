/*
 * Plays an element's entry on enabling and its exit when a closing menu asks for it, with its
 * control locked meanwhile. Both go through HandleTween, which sets the start value, then starts
 * the tween and applies ease and delay. The canvas group and rectangle are looked up on first use,
 * and Reset restores only those already found.
 */
#include "core/menu/TweenUI.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"

void TweenUI::Awake() { _btn = engine::Ref<engine::Selectable>(GetComponent<engine::Selectable>()); }

void TweenUI::OnEnable() {
    // Both tweens stop before Reset, since an exit still running would overwrite the values it
    // restores.
    _onEnable.tween.Kill();
    _onDisable.tween.Kill();
    Reset();
    if (!_setOnEnable) {
        SetClickable(true);
        return;
    }
    HandleTween(_onEnable);
    if (!_btn) return;
    SetClickable(false);
    engine::Ref<TweenUI> self(this);
    _onEnable.tween.OnComplete([self] {
        if (self) self->SetClickable(true);
    });
}

// A button must never stay locked because its entry or exit was cut short by hiding it.
void TweenUI::OnDisable() { SetClickable(true); }

void TweenUI::OnDestroy() { KillTweens(); }

void TweenUI::HandleOnDisable(std::function<void()> callback) {
    HandleTween(_onDisable);
    if (callback) {
        // With no tween to complete, the callback runs at once, so the caller is not left waiting.
        if (_onDisable.tween) {
            _onDisable.tween.OnComplete(std::move(callback));
        } else {
            callback();
        }
    }
    SetClickable(false);
}

bool TweenUI::isAnimating() const { return _onEnable.tween.IsActive() || _onDisable.tween.IsActive(); }

void TweenUI::HandleTween(TweenStat& stat) {
    stat.tween.Kill();
    switch (stat._animationType) {
        case AnimationTypes::Fade: {
            engine::CanvasGroup* group = Group();
            // Fade reads just the x of _from and _to, as alpha.
            group->set_alpha(stat._from.x);
            stat.tween = engine::DOFade(group, stat._to.x, stat._duration);
            break;
        }
        case AnimationTypes::Move: {
            engine::RectTransform* rect = Rect();
            if (!rect) return;
            // Moves are offsets from the resting position: with _defaultPos (0, 100) and _from (0,
            // -300) the element starts at (0, -200).
            rect->set_anchoredPosition(_defaultPos + engine::Vector2(stat._from.x, stat._from.y));
            stat.tween = engine::DOAnchorPos(rect, _defaultPos + engine::Vector2(stat._to.x, stat._to.y), stat._duration);
            break;
        }
        case AnimationTypes::Scale: {
            engine::RectTransform* rect = Rect();
            if (!rect) return;
            rect->set_localScale(stat._from);
            stat.tween = engine::DOScale(rect, stat._to, stat._duration);
            break;
        }
    }
    stat.tween.SetEase(stat._easeType).SetDelay(stat._delay);
    if (_ignoreTimeScale) stat.tween.SetUpdate(true);
}

engine::CanvasGroup* TweenUI::Group() {
    if (_cg) return _cg.get();
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    _cg = engine::Ref<engine::CanvasGroup>(group);
    return group;
}

engine::RectTransform* TweenUI::Rect() {
    if (_rect) return _rect.get();
    engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) return nullptr;
    _rect = engine::Ref<engine::RectTransform>(rect);
    // Read once, before this class first moves the element. A later reading could catch it in
    // mid-move and shift each animation after that.
    _defaultPos = rect->anchoredPosition();
    return rect;
}

void TweenUI::Reset() {
    // Resting alpha and scale are fixed at 1, and only the position is remembered per element. One
    // that has not been animated yet has neither reference and is left as it is.
    if (_cg) _cg->set_alpha(1);
    if (_rect) {
        _rect->set_anchoredPosition(_defaultPos);
        _rect->set_localScale({1, 1, 1});
    }
}

void TweenUI::KillTweens() {
    if (_cg) engine::DOKill(_cg.get());
    if (_rect) engine::DOKill(_rect.get());
}

void TweenUI::SetClickable(bool clickable) {
    if (_btn) _btn->set_interactable(clickable);
}
