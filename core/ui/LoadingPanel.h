#pragma once
// The waiting overlay shown while an ad is fetched, with an 8-s time-out, and the short
// break variant with a random tip, shown for 3 s before an interstitial. The first one
// created is Instance().
#include <functional>
#include <optional>
#include <vector>

#include "core/timing/Delay.h"
#include "core/localization/WordIDs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class TextPro;

class LoadingPanel : public engine::Behaviour {
public:
    static constexpr float kTimeoutSeconds = 8;
    static constexpr float kBreakSeconds = 3;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> loadingBreak;
    engine::Ref<TextPro> loadingBreakTxt;
    std::vector<WordIDs> wordIDs;  // the break tips

    static LoadingPanel* Instance();

    // Shows the overlay; unless stopped first, after 8 s the "try again later" toast shows
    // (withToast), callback runs and the overlay hides. Starting again replaces the
    // pending time-out, so only the latest start's callback can run.
    void StartLoading(bool withToast, std::function<void()> callback = {});
    void StartLoadingBreak(bool withToast, std::function<void()> callback = {});
    // Only while an overlay runs: hides it and drops its time-out (callback never runs).
    void StopLoading(bool withToast);
    void ActiveLoading(bool value);

    bool isActive() const { return _isActive; }
    // The waiting overlay (not the break) is on screen: the back key is ignored then.
    bool IsLoadingShown() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Begin(engine::GameObject* shown, float seconds, bool withToast, std::function<void()> callback);
    void CancelTimeout();

    std::optional<Delay> _delay;
    bool _isActive = false;
};
