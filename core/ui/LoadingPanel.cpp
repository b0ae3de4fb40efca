/*
 * Shows one of two overlays and hides both after a time-out or an early stop. Both start methods
 * go through Begin, which replaces any pending time-out with a new Delay on this behaviour.
 * _isActive tells whether an overlay is pending, and StopLoading does nothing without it.
 */
#include "core/ui/LoadingPanel.h"

#include "core/SceneInstance.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

LoadingPanel* LoadingPanel::Instance() { return SceneInstance<LoadingPanel>::Get(); }

void LoadingPanel::Awake() {
    SceneInstance<LoadingPanel>::Register(this);
}

void LoadingPanel::OnDestroy() { SceneInstance<LoadingPanel>::Unregister(this); }

void LoadingPanel::OnDisable() {
    // The time-out routine stopped with the object; nothing is waiting any more.
    _delay.reset();
    _isActive = false;
}

bool LoadingPanel::IsLoadingShown() const { return loading && loading->activeInHierarchy(); }

void LoadingPanel::StartLoading(bool withToast, std::function<void()> callback) {
    Begin(loading.get(), kTimeoutSeconds, withToast, std::move(callback));
}

void LoadingPanel::StartLoadingBreak(bool withToast, std::function<void()> callback) {
    // Without a tip the text keeps its previous words.
    if (std::optional<WordIDs> tip = Utils::GetRandomItem(wordIDs); tip && loadingBreakTxt) {
        loadingBreakTxt->SetWordID(*tip);
    }
    Begin(loadingBreak.get(), kBreakSeconds, withToast, std::move(callback));
}

void LoadingPanel::Begin(engine::GameObject* shown, float seconds, bool withToast, std::function<void()> callback) {
    if (shown) shown->SetActive(true);
    _isActive = true;
    // Cancels the earlier time-out, so its callback cannot run or hide the overlay just started.
    CancelTimeout();
    _delay = Delay::Create(this);
    _delay->Wait(seconds, [this, withToast, callback = std::move(callback)] {
        // Drops only the handle; the running coroutine owns this lambda, so its captures stay
        // valid. With _delay empty, a callback that starts the overlay again does not try to
        // cancel the routine it is running in.
        _delay.reset();
        _isActive = false;
        // Hidden first, so a callback that starts the overlay again keeps it shown.
        ActiveLoading(false);
        if (withToast) Toast::Show(WordIDs::TryAgainlaterID);
        if (callback) callback();
    });
}

void LoadingPanel::StopLoading(bool withToast) {
    if (!_isActive) return;
    _isActive = false;
    if (withToast) Toast::Show(WordIDs::TryAgainlaterID);
    CancelTimeout();
    ActiveLoading(false);
}

void LoadingPanel::CancelTimeout() {
    // The cancel must come before the reset, because destroying a Delay does not stop its routine.
    if (_delay) _delay->CancelDelay();
    _delay.reset();
}

void LoadingPanel::ActiveLoading(bool value) {
    if (loading) loading->SetActive(value);
    if (loadingBreak) loadingBreak->SetActive(value);
}
