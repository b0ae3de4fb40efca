#pragma once
// The promotion of the maker's other apps: reads "CrossProAdData", leaves out this app,
// sorts the rest into installed and not installed, and on ShowAd shows a random layout
// (big or small) with a random app that is not installed.
#include <vector>

#include "CrossPromotion/CrossProRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class CrossPromotionAd : public engine::Behaviour {
public:
    static constexpr const char* kResource = "CrossProAdData";

    engine::Ref<engine::GameObject> smallAd;
    engine::Ref<engine::GameObject> bigAd;

    static CrossPromotionAd* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowAd(int value);
    // Parses the promoted apps; an invalid text leaves none (logged).
    void LoadData();
    void Sort();

    const std::vector<AdItem>& installItems() const { return _installItem; }
    const std::vector<AdItem>& notInstallItems() const { return _notInstallItem; }
    const AdItem& currentAdItem() const { return _currentAdItem; }

private:
    static inline engine::Ref<CrossPromotionAd> instance_;

    AdData _adData;
    std::vector<AdItem> _adItemList;
    AdItem _currentAdItem;
    std::vector<AdItem> _installItem;
    std::vector<AdItem> _notInstallItem;
};
