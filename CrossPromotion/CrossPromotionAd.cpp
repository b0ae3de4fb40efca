/*
 * Chooses which app to promote and hands it to a popup. Start loads the list and sorts it once;
 * each ShowAd sorts again, picks a layout and an app, and passes both to the CrossPromotionAdMenu
 * on that popup. Awake and OnDestroy maintain the shared instance, which a later duplicate neither
 * replaces nor clears.
 */
#include "CrossPromotion/CrossPromotionAd.h"

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/CrossPromotionAdMenu.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

void CrossPromotionAd::Awake() {
    if (!instance_) instance_ = engine::Ref<CrossPromotionAd>(this);
}

void CrossPromotionAd::Start() {
    LoadData();
    Sort();
}

void CrossPromotionAd::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void CrossPromotionAd::LoadData() {
    // Emptied first, so a reload that fails leaves no apps from an earlier one.
    _adData = {};
    std::optional<std::string> text = engine::Resources::LoadText(kResource);
    if (!text) {
        engine::Log::Warningf("[CrossPromotion] The resource {} is missing; nothing is promoted.", kResource);
    } else {
        try {
            _adData = JsonRead::Parse<AdData>(*text);
        } catch (const std::exception& e) {
            engine::Log::Warningf("[CrossPromotion] {} is not valid ({}); nothing is promoted.", kResource, e.what());
        }
    }
    _adItemList = _adData.adItems;
}

void CrossPromotionAd::Sort() {
    _installItem.clear();
    _notInstallItem.clear();
    for (const AdItem& item : _adItemList) {
        if (item.packageName == engine::Device::AppIdentifier()) continue;
        if (CrossProUtils::IsAppInstalled(item.packageName)) {
            engine::Log::Info("install apps" + item.name);
            _installItem.push_back(item);
        } else {
            engine::Log::Info("not install apps" + item.name);
            _notInstallItem.push_back(item);
        }
    }
}

void CrossPromotionAd::ShowAd(int) {
    // Apps may have been installed or removed since the last sort.
    Sort();
    if (_notInstallItem.empty()) return;
    const bool big = engine::Random::Range(0, 2) == 1;
    engine::GameObject* popup = big ? bigAd.get() : smallAd.get();
    if (!popup) return;
    CrossProUtils::CheckMenuTweenUI(popup, true);
    // The size is the upper bound, so this relies on Range leaving it out: three apps give 0, 1 or
    // 2.
    const int index = engine::Random::Range(0, static_cast<int>(_notInstallItem.size()));
    engine::Log::Info("Promoted app index " + std::to_string(index));
    // Copied, because the next Sort clears the list it came from.
    _currentAdItem = _notInstallItem[static_cast<size_t>(index)];
    if (auto* view = popup->GetComponent<CrossPromotionAdMenu>())
        view->SetUpUI(_currentAdItem, big ? _currentAdItem.bigAdItems : _currentAdItem.smallAdItems);
}
