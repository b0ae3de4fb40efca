/*
 * Plays the boss cut-in as two tween sequences started together on enable: one for the warning
 * bars, one for everything else. The second one sets the length, and its completion leads to
 * Finish, which hides the object and then runs the stored callback. Disabling kills both sequences
 * and moves the pieces back, and the bars rely on this, because enabling gives them no start
 * position of their own.
 */
#include "gameplay/boss/BossFight.h"

#include <utility>

#include "core/sound/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

using engine::Ease;
using engine::Vector3;

namespace {

constexpr float kMove = 0.8f;
constexpr float kPop = 0.5f;
constexpr float kBarsOutAt = 0.5f;
constexpr float kLeaveAt = 1.6f;

}  // namespace

void BossFight::Awake() {
    if (nameTxt) _text = engine::Ref<engine::Text>(nameTxt->gameObject()->GetComponent<engine::Text>());
}

// The name is written only if Awake has already found the label, otherwise it is dropped; the
// callback is stored either way and replaces an earlier one.
void BossFight::SetUp(const std::string& bossName, std::function<void()> callback) {
    if (_text) _text->set_text(bossName);
    _callback = std::move(callback);
}

void BossFight::OnEnable() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(AudioType::BossFight, 1);
    for (auto* t : {board.get(), bossFightTxt.get(), nameTxt.get()})
        if (t) t->set_localScale({0, 0, 0});
    // The previous showing faded this picture to alpha 0, so without the reset the board would
    // stay invisible the second time.
    if (engine::Image* picture = board ? board->gameObject()->GetComponent<engine::Image>() : nullptr)
        picture->set_color(engine::Color::white());
    if (bg) bg->set_color(engine::Color(bg->color().r, bg->color().g, bg->color().b, 1));
    engine::Ref<BossFight> self(this);
    auto alive = [self] { return static_cast<bool>(self); };

    bars_ = engine::Tweens().CreateSequence();
    if (warningTop && warningBottom) {
        bars_.Insert(0, engine::DOLocalMove(warningTop.get(), warningTopMidPos, kMove).SetEase(Ease::OutBack))
            .Insert(0, engine::DOLocalMove(warningBottom.get(), warningBottomMidPos, kMove).SetEase(Ease::OutBack))
            .Insert(kBarsOutAt + kMove, engine::DOLocalMove(warningTop.get(), warningTopEndPos, kMove).SetEase(Ease::InBack))
            .Insert(kBarsOutAt + kMove,
                    engine::DOLocalMove(warningBottom.get(), warningBottomEndPos, kMove).SetEase(Ease::InBack));
    }
    bars_.SetTarget(this, alive);

    knives_ = engine::Tweens().CreateSequence();
    // Everything added through this helper gets the same easing; the bars set theirs separately.
    auto at = [this](float time, engine::Tween tween) { knives_.Insert(time, tween.SetEase(Ease::InOutQuad)); };
    if (knifeRight) {
        knifeRight->set_localPosition({1034, 1129, 0});
        at(0, engine::DOLocalMove(knifeRight.get(), {37, 96, 0}, kMove));
        at(kLeaveAt, engine::DOLocalMove(knifeRight.get(), {-1034, -1013, 0}, kMove));
    }
    if (knifeLeft) {
        knifeLeft->set_localPosition({-1034, 1128, 0});
        at(0, engine::DOLocalMove(knifeLeft.get(), {-37, 96, 0}, kMove));
        at(kLeaveAt, engine::DOLocalMove(knifeLeft.get(), {1034, -1013, 0}, kMove));
    }
    for (auto* t : {board.get(), bossFightTxt.get(), nameTxt.get()})
        if (t) at(0, engine::DOScale(t, 1.0f, kPop));
    if (board) {
        // The board leaves by growing tenfold while it fades, as if it flew past the viewer.
        at(kLeaveAt, engine::DOScale(board.get(), 10.0f, kMove));
        if (auto* picture = board->gameObject()->GetComponent<engine::Image>()) at(kLeaveAt, engine::DOFade(picture, 0, kMove));
    }
    for (auto* t : {bossFightTxt.get(), nameTxt.get()})
        if (t) at(kLeaveAt, engine::DOScale(t, 0.0f, kPop));
    // The background's fade ends the cut-in, 2.4 s after it was shown.
    if (bg) {
        at(kLeaveAt, engine::DOFade(bg.get(), 0, kMove));
    } else {
        // With no background to fade, an empty callback holds the sequence open until 2.4 s.
        knives_.InsertCallback(kDuration, [] {});
    }
    knives_.OnComplete([self] {
        if (self) self->Finish();
    });
    knives_.SetTarget(this, alive);
}

// The callback is moved out and the member cleared first, so the callback may call SetUp or show
// the cut-in again without its new state being wiped. It runs last, when the object is already
// hidden.
void BossFight::Finish() {
    std::function<void()> callback = std::move(_callback);
    _callback = {};
    gameObject()->SetActive(false);
    if (callback) callback();
}

void BossFight::OnDisable() {
    bars_.Kill();
    knives_.Kill();
    if (warningTop) warningTop->set_localPosition(warningTopStartPos);
    if (warningBottom) warningBottom->set_localPosition(warningBottomStartPos);
    if (knifeRight) knifeRight->set_localPosition({760, 845, 0});
    if (knifeLeft) knifeLeft->set_localPosition({-760, 845, 0});
    if (board) board->set_localScale({0, 0, 0});
}
