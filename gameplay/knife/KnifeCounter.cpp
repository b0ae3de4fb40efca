/*
 * Keeps a column of knife icons, with a number, in step with the knives left on the current board.
 * SetUpCounter returns the old icons to the pool's parent, pulls new ones and starts a coroutine
 * that grows or shrinks the parent panel to fit. SetHitKnife then repaints the icons from the
 * number of hits. One counter at a time is registered, and the pool is built by the one that
 * registers.
 */
#include "gameplay/knife/KnifeCounter.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"

using engine::Ref;

namespace {

Ref<KnifeCounter>& Registered() {
    static Ref<KnifeCounter> instance;
    return instance;
}

void Tint(engine::GameObject* go, engine::Color color) {
    if (auto* image = go->GetComponent<engine::Image>()) image->set_color(color);
}

}  // namespace

KnifeCounter* KnifeCounter::Instance() { return Registered().get(); }

void KnifeCounter::Awake() {
    _transformParent = Ref<engine::RectTransform>(transform()->parent() ? transform()->parent()->gameObject()->rectTransform() : nullptr);
    Ref<KnifeCounter>& registered = Registered();
    // A second counter destroys itself before building a pool, but one already marked for
    // destruction may be replaced.
    if (registered && registered.get() != this && !registered->gameObject()->destroyPending()) {
        engine::Destroy(gameObject());
        return;
    }
    registered = Ref<KnifeCounter>(this);
    _iconList.clear();
    _knifePool = std::make_unique<ObjectPool<PoolObject>>(false, knifeIcon, poolTransform.get(), kPoolSize, false);
}

void KnifeCounter::OnDestroy() {
    // A replacement may have registered by now, so the entry is cleared only if it is still this
    // object.
    if (Registered().get() == this) Registered().reset();
}

void KnifeCounter::ShowIcon(PoolObject* icon, bool used) {
    if (!icon) return;
    engine::GameObject* go = icon->gameObject();
    const engine::Color color = used ? deactiveColor : activeColor;
    Tint(go, color);
    if (go->transform()->childCount() > 0) {
        engine::GameObject* mark = go->transform()->GetChild(0)->gameObject();
        // The child mark doubles as the stored state: IsUsed reads it back, so an icon without a
        // child always counts as unused.
        mark->SetActive(used);
        Tint(mark, color);
    }
    if (auto* shadow = go->GetComponent<engine::Shadow>()) shadow->set_enabled(!used);
}

void KnifeCounter::SetUpCounter(int totalKnife) {
    // One size animation at a time: a new board's column never fights the last one's.
    if (sizeRoutine_) StopCoroutine(sizeRoutine_);
    sizeRoutine_ = {};
    _totalKnife = totalKnife;
    height_ = 0;
    // The speed is fixed here for the whole animation, because ChangeSize clears _isFirstTime on
    // its first step.
    _time = _isFirstTime ? kFirstSpeed : kSpeed;
    for (auto& icon : _iconList) {
        if (!icon) continue;
        // The used look is removed before the icon goes back, so it does not reappear on the next
        // board.
        ShowIcon(icon.get(), false);
        icon->gameObject()->SetActive(false);
        icon->transform()->SetParent(poolTransform.get(), false);
    }
    _iconList.clear();
    if (knifeCountTxt) knifeCountTxt->set_text(std::to_string(totalKnife));
    for (int i = 0; i < totalKnife && _knifePool; ++i) {
        PoolObject* icon = _knifePool->Pull();
        // If the pool gives nothing, the column stops short, and height_ covers just the icons
        // really placed.
        if (!icon) break;
        icon->transform()->SetParent(transform(), false);
        // Last place among the siblings keeps the order on screen equal to the order in _iconList.
        icon->transform()->SetAsLastSibling();
        _iconList.emplace_back(icon);
        height_ += kIconHeight;
    }
    height_ += kTextHeight;
    sizeRoutine_ = StartCoroutine(ChangeSize(height_, height_ < _height));
}

void KnifeCounter::SetHitKnife(int val) {
    if (knifeCountTxt) knifeCountTxt->set_text(std::to_string(_totalKnife - val));
    // Hits mark icons from the front: with 5 knives and val 2, icons 0 and 1 are used and the text
    // shows 3.
    for (size_t i = 0; i < _iconList.size(); ++i) ShowIcon(_iconList[i].get(), static_cast<int>(i) < val);
}

bool KnifeCounter::IsUsed(int index) const {
    if (index < 0 || index >= static_cast<int>(_iconList.size()) || !_iconList[static_cast<size_t>(index)]) return false;
    const engine::Transform* icon = _iconList[static_cast<size_t>(index)]->transform();
    return icon->childCount() > 0 && icon->GetChild(0)->gameObject()->activeSelf();
}

// Moves _height towards value each frame and clamps what is shown, not _height itself. With value
// 100, _height 98 and a step of 5, _height becomes 103 while the panel gets 100, and the loop
// ends. When the two are equal from the start, one step still runs and sets the exact size.
engine::Routine KnifeCounter::ChangeSize(float value, bool isReverse) {
    engine::Log::Infof("[KnifeCounter] Size speed {}", _time);
    auto apply = [this](float h) {
        if (!_transformParent) return;
        engine::Vector2 size = _transformParent->sizeDelta();
        _transformParent->set_sizeDelta({size.x, h});
    };
    if (!isReverse) {
        while (_height <= value) {
            _height += _time * engine::Time::deltaTime();
            apply(std::min(_height, value));
            _isFirstTime = false;
            co_await engine::NextFrame();
        }
    } else {
        while (_height >= value) {
            _height -= _time * engine::Time::deltaTime();
            apply(std::max(_height, value));
            _isFirstTime = false;
            co_await engine::NextFrame();
        }
    }
    // Forgets the finished routine, so the next SetUpCounter has nothing to stop.
    sizeRoutine_ = {};
}
