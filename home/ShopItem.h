#pragma once
// The knife shop's cells, one kind per category family: the apple cell buys with apples,
// the watch-ad cell counts rewarded ads, the boss and challenge cells show what unlocks them,
// the arrow cell only equips. Every cell equips its knife once owned and highlights the
// equipped one. Grid cells are recycled: Setup re-targets a cell to another knife.
#include <string>

#include "home/KnifeItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ShopItem : public engine::Behaviour {
public:
    static constexpr float kDropSeconds = 0.6f;

    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> bgSelected;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> equipText;
    // buyBtn on the apple cell, equipButton on the others.
    engine::Ref<engine::Button> button;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Setup(int i, const std::string& categoryId, const KnifeItem& item);
    bool KnifeUnlock() const;
    void set_KnifeUnlock(bool value);
    void UpdateBtn();
    void BtnClick();
    bool IsEquipped() const;

    int index() const { return _index; }
    const std::string& categoryId() const { return _categoryId; }
    const KnifeItem& item() const { return _item; }

protected:
    // The progress shown while locked.
    virtual std::string ProgressText() = 0;
    virtual void OnLockedTap() = 0;
    virtual void AfterUpdate() {}
    void Equip();
    void FindKnifeParent();

    int _index = -1;
    std::string _categoryId;
    KnifeItem _item;
    engine::Ref<engine::RectTransform> _knifeParent;
    engine::Vector2 _ogPosition{0, 55};
    engine::Vector2 _selectedPos{0, -40};
};

class ShopItemApple : public ShopItem {
protected:
    std::string ProgressText() override;
    void OnLockedTap() override;
};

class ShopItemWatchAd : public ShopItem {
public:
    // A rewarded ad asked for (categoryId, index) at tap time was earned.
    static void OnAdWatched(const std::string& categoryId, int index, int count);

protected:
    std::string ProgressText() override;
    void OnLockedTap() override;
};

// The boss and challenge cells: a locked tap, and the info button, toggle the info panel
// in place of the knife's picture.
class ShopItemInfo : public ShopItem {
public:
    engine::Ref<engine::GameObject> infoObj;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Button> infoBtn;

    void Start() override;
    void ToggleInfo();

protected:
    void OnLockedTap() override { ToggleInfo(); }
    void AfterUpdate() override;
    virtual std::string InfoText() = 0;
};

class ShopItemBoss : public ShopItemInfo {
protected:
    std::string ProgressText() override;
    std::string InfoText() override;
};

class ShopItemChallenge : public ShopItemInfo {
protected:
    std::string ProgressText() override;
    std::string InfoText() override;
};

class ShopItemArrow : public ShopItem {
protected:
    std::string ProgressText() override { return {}; }
    void OnLockedTap() override {}
};
