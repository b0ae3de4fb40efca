/*
 * Supplies the look of a queued message banner, while ToastQueue decides when each message shows.
 * The ShowMessage overloads turn words into text and enqueue it; the queue then calls Present and
 * later Conceal. Both switch the children rather than the Toast's own object, because the queue
 * shows nothing while that object is inactive.
 */
#include "core/ui/Toast.h"

#include "core/localization/Language.h"
#include "core/SceneInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"

Toast* Toast::Instance() { return SceneInstance<Toast>::Get(); }

void Toast::Show(WordIDs word) {
    if (Toast* toast = Instance()) {
        toast->ShowMessage(word);
        return;
    }
    engine::Log::Info("[Toast] " + std::string(WordIdName(word)));
}

void Toast::Awake() {
    SceneInstance<Toast>::Register(this);
}

void Toast::OnDestroy() { SceneInstance<Toast>::Unregister(this); }

// The text is looked up when queued, so a later language change does not alter a waiting message.
void Toast::ShowMessage(WordIDs word) { Enqueue({Language::GetText(word), kWordSeconds}); }

void Toast::ShowMessage(WordIDs word, const std::vector<std::string>& numbers) {
    Enqueue({Language::GetText(word, numbers), kWordSeconds});
}

void Toast::ShowMessage(std::string msg, float time) { Enqueue({std::move(msg), time}); }

void Toast::ShowTryLaterMessage(std::string msg, float time) { Enqueue({std::move(msg), time}); }

void Toast::Present(const AToast& item) {
    if (messageTransform) messageTransform->set_text(item.msg);
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(true);
    // The label measures its text once it has been laid out in the visible banner.
    Delay::Create(this).WaitFrames(1, [this] { FitBackground(); });
}

void Toast::FitBackground() {
    if (!backgroundTransform || !messageTransform) return;
    engine::Vector2 size = backgroundTransform->sizeDelta();
    // Only the width follows the text: a preferred width of 300 gives 330, and the height stays.
    size.x = messageTransform->preferredWidth() + kTextPadding;
    backgroundTransform->set_sizeDelta(size);
}

void Toast::Conceal() {
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}
