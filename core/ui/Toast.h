#pragma once
// The one-line message banner. Messages queue up and show one at a time, each for its own
// time, with the background sized to the text. The first Toast created is Instance().
#include <string>
#include <vector>

#include "core/ui/ToastQueue.h"
#include "core/localization/WordIDs.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

struct AToast {
    std::string msg;
    float time = 0;
};

class Toast : public ToastQueue<AToast> {
public:
    static constexpr float kWordSeconds = 1.5f;
    static constexpr float kTextPadding = 30;

    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::Text> messageTransform;

    // The registered banner, else a live one (which then registers); none without one.
    static Toast* Instance();
    // Instance()->ShowMessage(word), or a log line when no banner lives.
    static void Show(WordIDs word);

    void ShowMessage(WordIDs word);
    void ShowMessage(WordIDs word, const std::vector<std::string>& numbers);
    void ShowMessage(std::string msg, float time);
    void ShowTryLaterMessage(std::string msg, float time);

    void Awake() override;
    void OnDestroy() override;

protected:
    void Present(const AToast& item) override;
    void Conceal() override;

private:
    void FitBackground();
};
