#pragma once
// One tile of the challenge list, for one challenge: open once the stored wave is above
// unlockCount (it then names the challenge's stored level and starts it), locked below
// (it names the unlock wave and a press only toasts it).
#include "gameplay/challenge/ChallengeType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class TextPro;

class ChallengeItem : public engine::Behaviour {
public:
    ChallengeType challengeType = ChallengeType::Ch_Desert_Storm;
    int unlockCount = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::GameObject> playTxt;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<TextPro> challengeTxt;

    // The stored level of challenge n (1 to 4).
    static int Level(int challenge);

    void Start() override;
    void OnEnable() override { UpdateUi(); }

    bool IsOpen() const;
    void UpdateUi();
    void OnClick();
    void Challenge1();
    void Challenge2();
    void Challenge3();
    void Challenge4();
    void LoadScene(int challenge);

private:
    void Begin(int challenge);
};
