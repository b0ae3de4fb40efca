/*
 * Keeps a window of live items over a long content and reuses their objects. Derived views choose
 * the index range in UpdateShown and call KeepRange, which sends items outside it to a pool keyed
 * by template name and builds missing ones through CallBuilder, whose builder draws on NewItem and
 * so on that pool. Updates are driven by ScrollTo, by the ScrollRect's change event and by
 * LateUpdate each frame. A derived Init must call PrepareContent and MarkInitialized before it
 * sets the count, because UpdateShown does nothing until then.
 */
#include "platform/engine/ui/RecyclingView.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/SmoothDamp.h"

namespace engine {

ScrollRect* RecyclingView::scrollRect() const { return gameObject() ? GetComponent<ScrollRect>() : nullptr; }

RectTransform* RecyclingView::content() const {
    ScrollRect* s = scrollRect();
    return s ? s->content() : nullptr;
}

void RecyclingView::SetTemplate(const std::string& name, Prefab prefab) { templates_[name] = std::move(prefab); }

Prefab RecyclingView::TemplateFor(const std::string& name) const {
    // A template set on this view hides a registry prefab of the same name.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (Prefab::Has(name)) return Prefab::Get(name);
    return {};
}

GameObject* RecyclingView::NewItem(const std::string& templateName) {
    RectTransform* c = content();
    if (!c) return nullptr;
    auto& kept = pool_[templateName];
    while (!kept.empty()) {
        GameObject* go = kept.back().get();
        kept.pop_back();
        // A pooled object may have been destroyed since it was stored; its entry is dropped and
        // the next one tried.
        if (!go || go->destroyPending()) continue;
        go->SetActive(true);
        taken_.emplace_back(go);
        return go;
    }
    Prefab prefab = TemplateFor(templateName);
    if (!prefab) {
        Log::Warningf("[UI] List view '{}' has no item template '{}'", gameObject()->name(), templateName);
        return nullptr;
    }
    GameObject* go = Instantiate(prefab, c);
    if (!go) return nullptr;
    ListViewItem* info = go->GetComponent<ListViewItem>();
    if (!info) info = go->AddComponent<ListViewItem>();
    // The name is the pool key, so Pool can return the item to the list NewItem takes it from.
    info->template_ = templateName;
    ++created_;
    taken_.emplace_back(go);
    return go;
}

int RecyclingView::pooledItemCount() const {
    int n = 0;
    for (auto& [name, list] : pool_)
        for (auto& r : list) n += r ? 1 : 0;
    return n;
}

ListViewItem* RecyclingView::ItemInfo(GameObject* go) const { return go ? go->GetComponent<ListViewItem>() : nullptr; }

void RecyclingView::Pool(GameObject* go) {
    ListViewItem* info = ItemInfo(go);
    if (!info || info->template_.empty()) {
        // Not made by NewItem: nothing to reuse it for.
        Destroy(go);
        return;
    }
    go->SetActive(false);
    pool_[info->template_].emplace_back(go);
}

GameObject* RecyclingView::Build(int index) {
    taken_.clear();
    // The builder may call NewItem several times and return one item or none. NewItem records each
    // in taken_, and those not returned go back to the pool below, so they don't stay active in
    // the content.
    Ref<GameObject> built(CallBuilder(index));
    std::vector<Ref<GameObject>> taken;
    taken.swap(taken_);
    for (auto& t : taken)
        if (t && t.get() != built.get()) Pool(t.get());
    GameObject* go = built.get();
    // A null result is not recorded in shown_, so KeepRange asks the builder again on the next
    // update while the index is in range.
    if (!go) return nullptr;
    ListViewItem* info = ItemInfo(go);
    if (!info) info = go->AddComponent<ListViewItem>();
    info->index_ = index;
    CellOf(index, info->row_, info->column_);
    shown_[index] = go;
    return go;
}

void RecyclingView::Recycle(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    GameObject* go = it->second.get();
    shown_.erase(it);
    if (go) Pool(go);
}

void RecyclingView::RecycleAll() {
    std::map<int, Ref<GameObject>> old;
    // Emptied before pooling, so code run by the deactivation finds no item still listed as shown.
    old.swap(shown_);
    for (auto& [index, ref] : old)
        if (GameObject* go = ref.get()) Pool(go);
}

void RecyclingView::KeepRange(int first, int last) {
    // Recycling comes before building, so an item leaving at one edge can be reused at the other
    // in the same pass. Entries whose object is gone are dropped here and built anew.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->second && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        GameObject* go = it->second.get();
        it = shown_.erase(it);
        if (go) Pool(go);
    }
    for (int i = first; i <= last; ++i)
        if (!shown_.count(i)) Build(i);
}

void RecyclingView::RefreshShownItems() {
    RecycleAll();
    if (initialized_) UpdateShown();
}

void RecyclingView::RefreshItem(int index) {
    if (!shown_.count(index)) return;
    // The item goes to the pool first, so UpdateShown finds the index missing and builds it,
    // possibly with the same object.
    Recycle(index);
    UpdateShown();
}

GameObject* RecyclingView::GetShownItem(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<int> RecyclingView::ShownIndices() const {
    std::vector<int> out;
    for (auto& [index, ref] : shown_) if (ref) out.push_back(index);
    return out;
}

void RecyclingView::StopMovement() {
    animating_ = false;
    if (ScrollRect* s = scrollRect()) s->StopMovement();
}

float RecyclingView::scrollOffset() const {
    RectTransform* c = content();
    if (!c) return 0;
    // Scrolling down moves the content up (y grows); scrolling right moves it left (x falls),
    // hence the minus sign.
    return axis_ == 1 ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingView::set_scrollOffset(float offset) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    if (axis_ == 1) p.y = offset;
    else p.x = -offset;
    if (p != c->anchoredPosition()) c->set_anchoredPosition(p);
}

float RecyclingView::viewLength() const {
    ScrollRect* s = scrollRect();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!view) return 0;
    Vector2 size = view->size();
    return axis_ == 1 ? size.y : size.x;
}

void RecyclingView::PrepareContent() {
    RectTransform* c = content();
    if (!c) return;
    Vector2 size = c->sizeDelta();
    if (axis_ == 1) {
        // Anchors and pivot sit on the start edge, so a change of length grows the content away
        // from it and the scroll offset stays put. Across the axis the content stretches with its
        // parent.
        c->SetAnchors({0, 1}, {1, 1});
        c->set_pivot({c->pivot().x, 1});
        c->set_sizeDelta({0, size.y});
        c->set_anchoredPosition({0, c->anchoredPosition().y});
    } else {
        c->SetAnchors({0, 0}, {0, 1});
        c->set_pivot({0, c->pivot().y});
        c->set_sizeDelta({size.x, 0});
        c->set_anchoredPosition({c->anchoredPosition().x, 0});
    }
}

void RecyclingView::SetContentLength(float length) {
    contentLength_ = std::max(0.0f, length);
    RectTransform* c = content();
    if (!c) return;
    Vector2 size = c->sizeDelta();
    if (axis_ == 1 && size.y != contentLength_) c->set_sizeDelta({size.x, contentLength_});
    if (axis_ == 0 && size.x != contentLength_) c->set_sizeDelta({contentLength_, size.y});
}

void RecyclingView::MarkInitialized() {
    initialized_ = true;
    Subscribe();
}

void RecyclingView::ScrollTo(float offset, bool animated) {
    // The limit uses contentLength_, so the length must be set first. With length 1000 and a view
    // of 400, an offset of 750 becomes 600; content shorter than the view gives 0.
    float target = std::clamp(offset, 0.0f, maxScrollOffset());
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    // An animated move just stores its target; LateUpdate does the steps. An immediate one updates
    // the items before returning.
    if (animated) {
        animTarget_ = target;
        animVelocity_ = 0;
        animating_ = true;
        return;
    }
    animating_ = false;
    set_scrollOffset(target);
    UpdateShown();
}

void RecyclingView::Subscribe() {
    ScrollRect* s = scrollRect();
    // Called every frame, so it must do nothing once subscribed; it also picks up a ScrollRect
    // that was added after Init.
    if (!s || subscribed_.get() == s) return;
    // The listener holds a Ref and tests it, since the event could fire after this view is gone.
    Ref<RecyclingView> self(this);
    listenerId_ = s->onValueChanged.AddListener([self](Vector2) {
        if (self && self->initialized_ && !self->updating_) self->UpdateShown();
    });
    subscribed_ = s;
}

void RecyclingView::LateUpdate() {
    if (!initialized_) return;
    Subscribe();
    if (animating_) {
        ScrollRect* s = scrollRect();
        // A drag by the user takes over and ends the animation.
        if (s && s->dragging()) {
            animating_ = false;
        } else {
            float current = scrollOffset();
            float next = math::SmoothDamp(current, animTarget_, animVelocity_, moveSmoothTime, Time::unscaledDeltaTime());
            // Smoothing only creeps up on the target, so within half a unit it snaps to it and
            // stops.
            if (std::abs(next - animTarget_) < 0.5f) {
                next = animTarget_;
                animating_ = false;
            }
            set_scrollOffset(next);
            // Clears the ScrollRect's own motion, which would otherwise pull against the
            // animation.
            if (s) s->StopMovement();
        }
    }
    // UpdateShown may resize the content; the flag stops a change event raised by that from
    // starting a second UpdateShown inside the first. It runs even without scrolling, so changes
    // in view or item size are picked up.
    updating_ = true;
    UpdateShown();
    updating_ = false;
}

void RecyclingView::OnDestroy() {
    if (ScrollRect* s = subscribed_.get()) s->onValueChanged.RemoveListener(listenerId_);
}

}  // namespace engine
