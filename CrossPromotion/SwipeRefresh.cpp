/*
 * Shows and turns the refresh spinner for the screens that pull it. A screen calls FollowPull as
 * its list scrolls and ReleasePull each frame; a far enough release runs StartRefresh, which calls
 * the screen back when the timer ends.
 */
#include "CrossPromotion/SwipeRefresh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/ScrollRect.h"

void SwipeRefresh::Awake() {
    // The first spinner to wake is the shared one; later ones do not replace it, and OnDestroy
    // clears it just for its owner.
    if (!instance_) instance_ = engine::Ref<SwipeRefresh>(this);
}

void SwipeRefresh::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void SwipeRefresh::Update() {
    if (isRefreshing && image) image->Rotate(-kSpinDegreesPerSecond * engine::Time::deltaTime());
}

void SwipeRefresh::StartRefresh(std::function<void()> done) {
    isRefreshing = true;
    engine::Ref<SwipeRefresh> self(this);
    StartCoroutine(_timer.CalculateWithTime(kRefreshSeconds, [self, done = std::move(done)] {
        // The callback comes first, so the screen has its new content before the spinner
        // disappears.
        if (done) done();
        if (!self) return;
        self->ShowLoading(false);
        self->isRefreshing = false;
    }));
}

void SwipeRefresh::ShowLoading(bool shown) {
    if (loading) loading->SetActive(shown);
}

void SwipeRefresh::ShowLoading(float y, bool shown) {
    if (image) {
        engine::Vector3 p = image->localPosition();
        p.y = y;
        image->set_localPosition(p);
    }
    ShowLoading(shown);
}

void SwipeRefresh::UpdateRotation(float value) {
    if (image) image->Rotate(-value * engine::Time::deltaTime());
}

void SwipeRefresh::FollowPull(engine::ScrollRect* view, float belowContent, bool refreshing) {
    if (!view) return;
    if (view->verticalNormalizedPosition() > kShowAbove) {
        const auto& children = view->transform()->children();
        // The spinner is placed relative to the first child: with its top at -20 and belowContent
        // 50, it goes to y = -70. A view without children counts as top 0.
        const float top = children.empty() ? 0 : children.front()->localPosition().y;
        ShowLoading(top - belowContent, true);
        UpdateRotation(kPullTurn);
    } else if (!refreshing) {
        ShowLoading(false);
    }
}

bool SwipeRefresh::ReleasePull(engine::ScrollRect* view, float refreshAbove, std::function<void()> done) {
    // True in the single frame of the release, and not at exactly the limit. The caller keeps the
    // answer as its own refreshing flag.
    if (!view || !engine::Input::GetMouseButtonUp(0) || view->verticalNormalizedPosition() <= refreshAbove) return false;
    StartRefresh(std::move(done));
    return true;
}
